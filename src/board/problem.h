// Problem rows: made at random or typed by the player.
#pragma once

#include <array>
#include <cstdint>

namespace daxo {

// H[1] … H[3]; H[2] and H[3] are the two digits generated last.  Lives for the whole run.
extern std::array<std::uint8_t, 4> digitHistory;

// The history as at program start.
void resetBoardState();
int nextProblemDigit();
void generateProblem();
// showDigitCount shows the count in the prompt's parentheses (the menus' digit-count field).
void enterProblem(void (*showDigitCount)());

}  // namespace daxo
