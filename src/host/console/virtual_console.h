// The virtual DOS console: an 80 × 25 grid of cells holding Shift-JIS bytes
// and attributes, fed with the byte stream the game writes.
//
// Both hosts keep one: the terminal host shows it in the user's terminal, the
// test host reads it back.  No byte sequence can write outside the grid.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace daxo {

struct CellAttributes {
    std::uint8_t foreground = 7;  // 0 … 7: black red green yellow blue magenta cyan white
    std::uint8_t background = 0;
    bool bold = false;
    bool reverse = false;
    friend bool operator==(const CellAttributes&, const CellAttributes&) = default;
};

enum class CellPart : std::uint8_t { Single, Lead, Trail };

struct Cell {
    std::uint8_t byte = ' ';
    CellPart part = CellPart::Single;
    CellAttributes attributes;
    friend bool operator==(const Cell&, const Cell&) = default;
};

class VirtualConsole {
public:
    static constexpr int Rows = 25;
    static constexpr int Columns = 80;

    void feed(std::string_view bytes);

    // Rows and columns count from 1.
    const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // The bytes of len cells from (row, column), as the game printed them.
    std::string text(int row, int column, int len) const;
    // A whole row, trailing spaces removed.
    std::string rowText(int row) const;

    // Counters that only grow: lines scrolled off the top, screen clears, bells.
    std::uint64_t scrollCount() const { return scrolls_; }
    std::uint64_t clearCount() const { return clears_; }
    std::uint64_t bellCount() const { return bells_; }

    // When a row last changed, from one counter that every console shares: a
    // row with the stamp a renderer drew holds what it drew, whichever console
    // the renderer drew before.  A row never written holds blanks, stamp 0.
    std::uint64_t rowStamp(int row) const { return rowStamps_[static_cast<std::size_t>(row - 1)]; }

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
    }
    void put(std::uint8_t byte, CellPart part);
    void putCharacter(std::uint8_t lead, std::uint8_t trail);
    void breakWideAt(int row, int column);
    void touch(int row) { rowStamps_[static_cast<std::size_t>(row - 1)] = ++lastStamp; }
    void touchAll();
    void lineFeed();
    void clear();
    void control(std::uint8_t byte);
    void sequence(char final);
    void selectGraphicRendition();

    std::array<Cell, Rows * Columns> cells_{};
    std::array<std::uint64_t, Rows> rowStamps_{};
    static inline std::uint64_t lastStamp = 0;  // one count for every console (all on the host's thread)
    int cursorRow_ = 1, cursorColumn_ = 1;
    CellAttributes current_;
    std::uint64_t scrolls_ = 0, clears_ = 0, bells_ = 0;

    enum class State { Ground, Escape, Csi, Lead } state_ = State::Ground;
    std::string params_;
    std::uint8_t lead_ = 0;
};

// The row stamps of a console as a drawer (the renderer, the pixel screen)
// last drew its rows.
class DrawnRows {
public:
    DrawnRows() { forget(); }
    // Nothing is drawn: every row counts as written.
    void forget() { stamps_.fill(Unknown); }
    // Whether the console has written the row since it was last drawn; from
    // now on the row counts as drawn.
    bool written(const VirtualConsole& console, int row) {
        std::uint64_t& drawn = stamps_[static_cast<std::size_t>(row - 1)];
        if (drawn == console.rowStamp(row)) return false;
        drawn = console.rowStamp(row);
        return true;
    }

private:
    static constexpr std::uint64_t Unknown = ~std::uint64_t{0};  // no row's stamp
    std::array<std::uint64_t, VirtualConsole::Rows> stamps_;
};

}  // namespace daxo
