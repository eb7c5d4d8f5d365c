// Drawing the playing board.
#pragma once

#include <string>

namespace daxo {

std::string marginText();  // also sets boardMargin
std::string indentText();
void drawProblemRow();
void drawEmptyRow();
void drawEmptyPairRow();
void drawEmptyGoalCell();
void drawFinalRows();

}  // namespace daxo
