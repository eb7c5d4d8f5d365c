// Placeholder until this part is built.
#include "board/board.h"

namespace daxo {

std::string marginText() { return {}; }
std::string indentText() { return {}; }
void drawProblemRow() {}
void drawEmptyRow() {}
void drawEmptyPairRow() {}
void drawEmptyGoalCell() {}
void drawFinalRows() {}

}  // namespace daxo
