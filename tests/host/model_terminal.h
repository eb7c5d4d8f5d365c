// A small terminal for the renderer's tests: it shows what a UTF-8 terminal
// would show for the renderer's bytes, with its own idea of character widths.
//
// The benchmark keeps a second model (tests/bench/screen_model.h) on purpose:
// this one can be told to draw the ambiguous characters wide, which the C
// library's wcwidth cannot, while the benchmark's takes every width from the
// C library, a source independent of the renderer and of this table.  A
// benchmark run, which reads the problem and the cells back from its screen,
// so meets the game's columns under a second width rule.
#pragma once

#include <string_view>
#include <vector>

#include "host/console/virtual_console.h"

namespace daxo {

class ModelTerminal {
public:
    ModelTerminal(int columns, int rows, bool ambiguousWide);

    void feed(std::string_view utf8);

    // The character at (row, column); 0 on the right half of a wide character.
    char32_t at(int row, int column) const { return cell(row, column).ch; }
    CellAttributes attributesAt(int row, int column) const { return cell(row, column).attributes; }
    // Explicit 24-bit colours as 0xRRGGBB; -1 where the terminal's own colour shows.
    long foregroundRgbAt(int row, int column) const { return cell(row, column).foregroundRgb; }
    long backgroundRgbAt(int row, int column) const { return cell(row, column).backgroundRgb; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    int bells = 0;
    int wraps = 0;  // text that ran past the last column
    int unknownSequences = 0;

private:
    struct Cell {
        char32_t ch = U' ';
        CellAttributes attributes;
        long foregroundRgb = -1, backgroundRgb = -1;
    };
    Cell& cell(int row, int column) {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    const Cell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    int widthOf(char32_t u) const;
    void print(char32_t u);
    void lineFeed();
    void sequence(char final);
    Cell blank() const;

    int columns_, rows_;
    bool ambiguousWide_;
    std::vector<Cell> cells_;
    int row_ = 1, column_ = 1;
    bool pendingWrap_ = false;
    int top_ = 1, bottom_;
    CellAttributes current_;
    long foregroundRgb_ = -1, backgroundRgb_ = -1;
    enum class State { Ground, Escape, Csi } state_ = State::Ground;
    std::string params_;
    char32_t code_ = 0;
    int needed_ = 0;
};

}  // namespace daxo
