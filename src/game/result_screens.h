// The tile hint, the result screen and the too-many-digits warning.
#pragma once

namespace daxo {

void printDigitGauge(int d);
void drawTileHint();
void showResults();
void warnTooManyDigits();

}  // namespace daxo
