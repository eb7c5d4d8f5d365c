// The console as plain text, for the page's copy of the screen that a screen
// reader follows: 25 lines of UTF-8, each cell the character it shows.
#pragma once

#include <string>

#include "host/console/virtual_console.h"

namespace daxo {

// Row by row, trailing blanks removed, each row ended by "\n".  A double-byte
// character is one character of the text; what shows nothing is a space.
std::string screenText(const VirtualConsole& console);

// One row of it (1 … 25), without its line end.  When markFrom is given, the
// byte offsets in the row's text where the cells markFrom … markTo
// (columns, inclusive) begin and end go to markBegin and markEnd.
struct RowMark {
    int fromColumn = 0, toColumn = 0;  // 0: none
    std::size_t begin = 0, end = 0;
};
std::string screenRowText(const VirtualConsole& console, int row, RowMark* mark = nullptr);

// One Shift-JIS code (a single byte, or lead × 256 + trail) as UTF-8, or "" when it shows nothing.
std::string sjisCodeText(std::uint16_t code);

// The character that starts at (row, column) as UTF-8: "" for a blank, the
// second half of a double-byte character or a byte that shows nothing.
std::string cellCharacter(const VirtualConsole& console, int row, int column);

}  // namespace daxo
