// The console as plain text, for the page's copy of the screen that a screen
// reader follows: 25 lines of UTF-8, each cell the character it shows.
#pragma once

#include <string>

#include "host/console/virtual_console.h"

namespace daxo {

// Row by row, trailing blanks removed, each row ended by "\n".  A double-byte
// character is one character of the text; what shows nothing is a space.
std::string screenText(const VirtualConsole& console);

// One Shift-JIS code (a single byte, or lead × 256 + trail) as UTF-8, or "" when it shows nothing.
std::string sjisCodeText(std::uint16_t code);

}  // namespace daxo
