// The paper a sheet goes on, which both the game (the printing prompt names
// it) and the printer (it lays the pages out on it) need.
#pragma once

namespace daxo {

// JIS B5 while the frame fits the 80-column line (19 digits), A4 up to 23
// digits, JIS B4 beyond.
enum class SheetPaper { B5, A4, B4 };
constexpr SheetPaper paperForDigits(int digits) {
    return digits <= 19 ? SheetPaper::B5 : digits <= 23 ? SheetPaper::A4 : SheetPaper::B4;
}

}  // namespace daxo
