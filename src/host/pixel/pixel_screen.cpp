#include "host/pixel/pixel_screen.h"

#include <algorithm>

#include "host/console/ruled_shapes.h"
#include "host/pixel/glyph_font.h"

namespace daxo {

namespace {

constexpr int Rows = VirtualConsole::Rows;
constexpr int Columns = VirtualConsole::Columns;
constexpr int W = PixelScreen::CellWidth, H = PixelScreen::CellHeight;

// Where the lines of a ruled character run: the row (and column) of the
// font's own box drawing, one pixel light and two heavy.
constexpr int RuleAt = 7;
// The cursor: the two bottom pixel rows of its column.
constexpr int CursorTop = H - 2;

int thickness(Rule r) { return r == Rule::Heavy ? 2 : r == Rule::Light ? 1 : 0; }

struct Colours {
    std::uint32_t ink, paper;
};

Colours coloursOf(const CellAttributes& a) {
    return a.reverse ? Colours{dosColour(a.background), dosColour(a.foreground)}
                     : Colours{dosColour(a.foreground), dosBackgroundColour(a.background)};
}

}  // namespace

std::uint32_t dosColour(int colour) {
    static constexpr std::uint32_t Palette[8] = {
        0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
    };
    return Palette[colour & 7];
}

// Kept as the original had it: docs/faithful.md, "Bright text on a true white background stays readable".
std::uint32_t dosBackgroundColour(int colour) {
    static constexpr std::uint32_t Palette[8] = {
        0xFF000000, 0xFFAA0000, 0xFF00AA00, 0xFFAAAA00, 0xFF0000AA, 0xFFAA00AA, 0xFF00AAAA, 0xFFAAAAAA,
    };
    return Palette[colour & 7];
}

PixelScreen::PixelScreen() : frame_(static_cast<std::size_t>(Width * Height), dosColour(0)) {}

void PixelScreen::fillCell(int row, int column, int cells, std::uint32_t colour) {
    int x0 = (column - 1) * W, y0 = (row - 1) * H;
    for (int y = y0; y < y0 + H; ++y) std::fill_n(frame_.begin() + y * Width + x0, cells * W, colour);
}

void PixelScreen::drawBits(int x0, int y0, const std::uint8_t* rows, int bytesPerRow, std::uint32_t ink) {
    for (int y = 0; y < H; ++y) {
        std::uint32_t* line = &frame_[static_cast<std::size_t>((y0 + y) * Width + x0)];
        for (int b = 0; b < bytesPerRow; ++b) {
            std::uint8_t bits = rows[y * bytesPerRow + b];
            for (int x = 0; x < 8; ++x)
                if (bits & (0x80 >> x)) line[b * 8 + x] = ink;
        }
    }
}

int PixelScreen::drawCharacter(const VirtualConsole& console, int row, int column,
                               const CursorState& cursor) {
    const Cell& c = console.cell(row, column);
    const bool pair =
        c.part == CellPart::Lead && column < Columns && console.cell(row, column + 1).part == CellPart::Trail;
    const int cells = pair ? 2 : 1;
    const Colours colours = coloursOf(c.attributes);
    fillCell(row, column, 1, colours.paper);
    if (pair) fillCell(row, column + 1, 1, coloursOf(console.cell(row, column + 1).attributes).paper);

    const int x0 = (column - 1) * W, y0 = (row - 1) * H, width = cells * W;
    auto rect = [&](int left, int top, int right, int bottom) {  // inclusive, in the character's pixels
        for (int y = top; y <= bottom; ++y)
            std::fill_n(frame_.begin() + (y0 + y) * Width + x0 + left, right - left + 1, colours.ink);
    };

    const std::uint16_t code =
        pair ? static_cast<std::uint16_t>(c.byte << 8 | console.cell(row, column + 1).byte) : 0;
    const std::optional<RuledArms> arms = pair ? ruledArms(code) : std::nullopt;
    const std::uint8_t* glyph = pair ? fullWidthGlyph(code) : halfWidthGlyph(c.byte);
    if (arms) {
        // Each arm reaches from the cell's edge across the middle, so that the
        // arms of a corner or joint meet and a line runs on into the next cell.
        int across = std::max({thickness(arms->up), thickness(arms->down), 1});
        int along = std::max({thickness(arms->left), thickness(arms->right), 1});
        if (int t = thickness(arms->left)) rect(0, RuleAt, RuleAt + across - 1, RuleAt + t - 1);
        if (int t = thickness(arms->right)) rect(RuleAt, RuleAt, width - 1, RuleAt + t - 1);
        if (int t = thickness(arms->up)) rect(RuleAt, 0, RuleAt + t - 1, RuleAt + along - 1);
        if (int t = thickness(arms->down)) rect(RuleAt, RuleAt, RuleAt + t - 1, H - 1);
    } else if (glyph) {
        drawBits(x0, y0, glyph, cells, colours.ink);
    } else {
        // No glyph: an outlined box, so that the cell is seen to hold something.
        rect(1, 1, width - 2, 1);
        rect(1, H - 2, width - 2, H - 2);
        rect(1, 1, 1, H - 2);
        rect(width - 2, 1, width - 2, H - 2);
    }

    if (cursor.row == row && cursor.column >= column && cursor.column < column + cells) {
        const Colours at = coloursOf(console.cell(row, cursor.column).attributes);
        for (int y = y0 + CursorTop; y < y0 + H; ++y)
            std::fill_n(frame_.begin() + y * Width + (cursor.column - 1) * W, W, at.ink);
    }
    return cells;
}

PixelRect PixelScreen::update(const VirtualConsole& console, bool cursorShown) {
    CursorState cursor;
    if (cursorShown) cursor = {console.cursorRow(), std::min(console.cursorColumn(), Columns)};
    const bool cursorMoved = cursor != cursor_;
    auto underCursor = [&](int row, int column) {
        return cursorMoved && ((cursor.row == row && cursor.column == column) ||
                               (cursor_.row == row && cursor_.column == column));
    };

    int top = Rows + 1, bottom = 0, left = Columns + 1, right = 0;
    for (int row = 1; row <= Rows; ++row) {
        // A row the console has not written since it was drawn, and the cursor neither left nor
        // reached, shows what it showed.
        const bool written = drawnRows_.written(console, row);
        if (valid_ && !written && !(cursorMoved && (cursor.row == row || cursor_.row == row))) continue;
        for (int column = 1; column <= Columns;) {
            const bool pair = console.cell(row, column).part == CellPart::Lead && column < Columns &&
                              console.cell(row, column + 1).part == CellPart::Trail;
            const int cells = pair ? 2 : 1;
            bool changed = !valid_;
            for (int k = 0; k < cells; ++k)
                changed = changed || shown(row, column + k) != console.cell(row, column + k) ||
                          underCursor(row, column + k);
            if (changed) {
                drawCharacter(console, row, column, cursor);
                for (int k = 0; k < cells; ++k) shown(row, column + k) = console.cell(row, column + k);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column + cells - 1);
            }
            column += cells;
        }
    }
    valid_ = true;
    cursor_ = cursor;
    if (bottom == 0) return {};
    return {(left - 1) * W, (top - 1) * H, (right - left + 1) * W, (bottom - top + 1) * H};
}

}  // namespace daxo
