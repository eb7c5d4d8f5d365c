// Placeholder until this part is built.
#include "game/result_screens.h"

namespace daxo {

void printDigitGauge(int) {}
void drawTileHint() {}
void showResults() {}
void warnTooManyDigits() {}

}  // namespace daxo
