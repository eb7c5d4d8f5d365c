// The ruled-line pieces in four styles, the full-width digits and the big digits.
#pragma once

#include <array>
#include <string_view>

namespace daxo {

// One piece in the styles 1 JIS, 2 OASYS, 3 NEC, 4 pseudo (index 0 … 3).
using PieceTable = std::array<std::string_view, 4>;

extern const PieceTable TopLeftPiece, TopJoinPiece, TopRightPiece, WallPiece;
extern const PieceTable BottomLeftPiece, BottomJoinPiece, BottomRightPiece, PairBottomPiece;
extern const PieceTable GoalWallPiece, GoalBottomPiece;
extern const PieceTable NameBoxTop, NameBoxMiddle, NameBoxBottom;
extern const PieceTable TimeBoxTop, TimeBoxMiddle, TimeBoxBottom;

// The text of a piece in the current Settings.lineStyle.
std::string_view piece(const PieceTable& table);
std::string_view fullWidthDigit(int d);

// Entry 5 × d + r (1 … 50) is glyph row r of digit d; entry 0 is unused.
extern const std::array<std::string_view, 51> BigDigitGlyphs;

}  // namespace daxo
