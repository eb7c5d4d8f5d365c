// The two ways the program ends.
#pragma once

#include <string_view>

namespace daxo {

[[noreturn]] void terminate();
// A line (Shift-JIS) said on standard error once the program has ended and its screen is gone.
void noteAtExit(std::string_view text);
[[noreturn]] void fatalStop(std::string_view message);

}  // namespace daxo
