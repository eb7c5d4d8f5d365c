// Drawing the playing board.
#pragma once

#include <string>

namespace daxo {

std::string marginText();  // also sets boardMargin
std::string indentText();  // built in scratchText and left there
void drawProblemRow();
void drawEmptyRow();
void drawEmptyPairRow();
void drawEmptyGoalCell();
void drawFinalRows();

}  // namespace daxo
