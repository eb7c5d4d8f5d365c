// The screen font of the pixel hosts: 8 × 16 glyphs of the single bytes (JIS
// X 0201) and 16 × 16 glyphs of JIS X 0208, built into the program from
// xfonts-shinonome (tools/gen_glyph_table.py), so no font is needed at run time.
#pragma once

#include <cstdint>

namespace daxo {

// 16 rows of one byte, the leftmost pixel in the highest bit; null when the
// font has no glyph for the byte (control codes, bytes that are no character).
const std::uint8_t* halfWidthGlyph(std::uint8_t byte);

// 16 rows of two bytes (left half first), the leftmost pixel in the highest
// bit; null when the code is not in JIS X 0208 or the font has no glyph for it.
const std::uint8_t* fullWidthGlyph(std::uint16_t sjisCode);

}  // namespace daxo
