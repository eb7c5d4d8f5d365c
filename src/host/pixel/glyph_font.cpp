/*
 * Finds glyphs in the built-in tables by byte or Shift-JIS code and returns pointers into them, or
 * null.
 */
#include "host/pixel/glyph_font.h"

namespace daxo {

namespace {

#include "glyph_table.inc"

constexpr int CellRows = 16;

// The JIS X 0208 row and cell (0 … 93 each) of a double-byte Shift-JIS code; -1 when it has none.
int jisIndex(std::uint16_t code) {
    int lead = code >> 8, trail = code & 0xFF;
    if (lead >= 0xE0 && lead <= 0xEF)
        lead -= 0x40;
    else if (lead < 0x81 || lead > 0x9F)
        return -1;
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return -1;
    // One lead byte spans two rows of 94 cells, the second from trail 9F on: 82A0 gives row 3,
    // cell 1, index 283.
    int row = (lead - 0x81) * 2, cell;
    if (trail >= 0x9F) {
        ++row;
        cell = trail - 0x9F;
    } else {
        // Trail 7F is unused, so the cells after it move down by one.
        cell = trail - 0x40 - (trail > 0x7F ? 1 : 0);
    }
    return row * 94 + cell;
}

}  // namespace

const std::uint8_t* halfWidthGlyph(std::uint8_t byte) {
    // One presence bit per byte, 64 to a word.
    if (!(HalfWidthPresent[byte >> 6] >> (byte & 63) & 1)) return nullptr;
    return HalfWidthGlyphs + byte * CellRows;
}

const std::uint8_t* fullWidthGlyph(std::uint16_t sjisCode) {
    int i = jisIndex(sjisCode);
    // Entries count glyphs from 1, leaving 0 for none.
    if (i < 0 || FullWidthIndex[i] == 0) return nullptr;
    return FullWidthGlyphs + (FullWidthIndex[i] - 1) * 2 * CellRows;
}

}  // namespace daxo
