// The virtual console shown in a UTF-8 terminal.
//
// The renderer keeps a copy of what the terminal shows and sends only what
// changed, with as few attribute changes and cursor moves as it can.  Each of
// the 80 × 25 cells lands at its own column whatever width the terminal gives
// the East Asian ambiguous characters (box drawing, ★, ●, ※, ―, …): where it
// shows them one column wide, each is padded to its two DOS columns, and box
// drawing continues its horizontal stroke into the padding so that ruled lines
// stay joined.  Pure: bytes out, nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/console/virtual_console.h"
#include "host/terminal/colours.h"

namespace daxo {

class Renderer {
public:
    explicit Renderer(bool ambiguousWide = false, ColourDepth depth = ColourDepth::Sixteen)
        : ambiguousWide_(ambiguousWide), depth_(depth) {}

    // What the terminal shows is unknown (a resize, a notice drawn over it):
    // the next frame paints everything.
    void invalidate() { valid_ = false; }

    // The bytes that bring the terminal up to the console: scrolling where the
    // console scrolled, the changed cells, a BEL for every bell, the cursor.
    std::string frame(const VirtualConsole& console);
    // A BEL for every bell since the last frame, without drawing.
    std::string takeBells(const VirtualConsole& console);

    // The rows of the console from the first to the last that hold anything,
    // as lines for the terminal's ordinary screen after the program has ended,
    // in the terminal's own colours: the screen is the user's again.
    std::string screenText(const VirtualConsole& console) const;

private:
    void moveTo(std::string& out, int row, int column);
    void scroll(std::string& out, std::uint64_t lines);
    void clearAll(std::string& out);
    bool changed(const VirtualConsole& console, int row, int column, int cells);
    int eraseBlanks(std::string& out, const VirtualConsole& console, int row, int column);
    Cell& shown(int row, int column) {
        return shown_[static_cast<std::size_t>((row - 1) * VirtualConsole::Columns + column - 1)];
    }

    bool ambiguousWide_;
    ColourDepth depth_;
    bool valid_ = false;
    std::array<Cell, VirtualConsole::Rows * VirtualConsole::Columns> shown_{};
    DrawnRows drawnRows_;
    CellAttributes attributes_;
    int row_ = 1, column_ = 1;  // column 81: after the last column, where the terminal waits to wrap
    std::uint64_t scrolls_ = 0, clears_ = 0, bells_ = 0;
};

}  // namespace daxo
