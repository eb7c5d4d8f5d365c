// The virtual console drawn as the DOS machines drew their text screen: 640 ×
// 400 pixels, 8 × 16 for a single byte and 16 × 16 for a double-byte
// character, in the eight colours.  Shared by every host that shows pixels.
//
// The ruled-line characters of every line style are drawn as lines that join
// at each corner and joint, cell to cell; a code the font has no glyph for is
// an outlined box.  Only the cells that changed since the last update are
// drawn again, and the rectangle they cover is reported.  Pure: pixels out,
// nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/console/virtual_console.h"

namespace daxo {

// A rectangle of the frame in pixels; empty when nothing changed.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The eight colours (0 … 7: black red green yellow blue magenta cyan white)
// as 0xAARRGGBB, opaque: text in the full colour (bold text too), true
// backgrounds in the darker one of the machines whose consoles had them, so
// that bright text on white stays readable.  Reverse video turns the text's
// colour into the cell's background.
std::uint32_t dosColour(int colour);
std::uint32_t dosBackgroundColour(int colour);

class PixelScreen {
public:
    static constexpr int Width = 640, Height = 400;
    static constexpr int CellWidth = 8, CellHeight = 16;

    PixelScreen();

    // Brings the frame up to the console: the cells that changed since the last
    // update, and the cursor, an underline of the cell's ink colour at the
    // console's cursor when cursorShown (the host blinks it by alternating).
    // Returns the rectangle that was drawn again.
    PixelRect update(const VirtualConsole& console, bool cursorShown);
    // The next update draws every cell.
    void invalidate() { valid_ = false; }

    // Width × Height pixels, row after row from the top-left, as 0xAARRGGBB.
    const std::uint32_t* pixels() const { return frame_.data(); }
    std::uint32_t pixel(int x, int y) const { return frame_[static_cast<std::size_t>(y * Width + x)]; }

private:
    struct CursorState {
        int row = 0, column = 0;  // 0: not shown
        friend bool operator==(const CursorState&, const CursorState&) = default;
    };
    // Draws the character at (row, column), one or two cells wide; returns its width in cells.
    int drawCharacter(const VirtualConsole& console, int row, int column, const CursorState& cursor);
    void fillCell(int row, int column, int cells, std::uint32_t colour);
    void drawBits(int x0, int y0, const std::uint8_t* rows, int bytesPerRow, std::uint32_t ink);
    Cell& shown(int row, int column) {
        return shown_[static_cast<std::size_t>((row - 1) * VirtualConsole::Columns + column - 1)];
    }

    std::vector<std::uint32_t> frame_;
    std::array<Cell, VirtualConsole::Rows * VirtualConsole::Columns> shown_{};
    DrawnRows drawnRows_;
    CursorState cursor_;
    bool valid_ = false;
};

}  // namespace daxo
