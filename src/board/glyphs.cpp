// Placeholder until this part is built.
#include "board/glyphs.h"

namespace daxo {

// A const object at namespace scope is private to its file by default; the extern declarations in
// the included header are what let the board code link to these tables and to BigDigitGlyphs.
const PieceTable TopLeftPiece{}, TopJoinPiece{}, TopRightPiece{}, WallPiece{};
const PieceTable BottomLeftPiece{}, BottomJoinPiece{}, BottomRightPiece{}, PairBottomPiece{};
const PieceTable GoalWallPiece{}, GoalBottomPiece{};
const PieceTable NameBoxTop{}, NameBoxMiddle{}, NameBoxBottom{};
const PieceTable TimeBoxTop{}, TimeBoxMiddle{}, TimeBoxBottom{};
std::string_view piece(const PieceTable& table) { return table[0]; }
std::string_view fullWidthDigit(int) { return {}; }
const std::array<std::string_view, 51> BigDigitGlyphs{};

}  // namespace daxo
