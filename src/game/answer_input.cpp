// Placeholder until this part is built.
#include "game/answer_input.h"

namespace daxo {

void readAnswerDigit() {}
void stepDigitUp() {}
void stepDigitDown() {}
void mapLetterKey() {}
void setTileDisplayOn() {}
void setTileDisplayOff() {}
void toggleTileDisplay() {}

}  // namespace daxo
