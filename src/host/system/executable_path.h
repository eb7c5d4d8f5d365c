// Where the running program's file is, so that the parts installed beside it
// (the loadable modules) can be found from any current directory.
#pragma once

#include <string>
#include <string_view>

namespace daxo {

// The absolute path of the running executable, as the system records it
// (Linux, macOS, the BSDs); empty when the system does not say.
std::string executablePath();

// The file a shell would run for the command name: the name itself when it
// holds a slash, otherwise the first executable regular file of that name in
// the colon-separated search path (an empty entry is the current directory).
// Empty when there is none.
std::string commandOnPath(std::string_view name, std::string_view searchPath);

}  // namespace daxo
