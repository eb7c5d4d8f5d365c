// Reading one answer digit by keyboard or mouse.
#pragma once

namespace daxo {

void readAnswerDigit();
void stepDigitUp();
void stepDigitDown();
void mapLetterKey();
void setTileDisplayOn();
void setTileDisplayOff();
void toggleTileDisplay();

}  // namespace daxo
