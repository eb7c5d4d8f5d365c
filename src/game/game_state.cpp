// Placeholder until this part is built.
#include "game/game_state.h"

namespace daxo {

DigitRow ProblemDigits{};
DigitRow CurrentRow{};
DigitRow PreviousRow{};
GameState gameState;
void computeNextRow() {}
int cellColumn() { return 0; }

}  // namespace daxo
