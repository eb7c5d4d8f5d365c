// The two ways the program ends.
#pragma once

#include <string_view>

namespace daxo {

[[noreturn]] void terminate();
[[noreturn]] void fatalStop(std::string_view message);

}  // namespace daxo
