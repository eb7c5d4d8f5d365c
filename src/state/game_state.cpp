#include "state/game_state.h"

#include "state/settings.h"

namespace daxo {

DigitRow ProblemDigits{};
DigitRow CurrentRow{};
DigitRow PreviousRow{};
GameState gameState;

void computeNextRow() {
    // Ascending order makes the update in place correct: element i + 1 is read
    // and saved before step i + 1 overwrites it.
    const int length = gameState.rowLength;
    PreviousRow[1] = CurrentRow[1];
    for (int i = 1; i <= length && i + 1 < static_cast<int>(CurrentRow.size()); ++i) {
        PreviousRow[i + 1] = CurrentRow[i + 1];
        CurrentRow[i] = static_cast<std::uint8_t>((CurrentRow[i] + CurrentRow[i + 1]) % 10);
    }
}

int cellColumn() {
    return 2 * (settings.digitCount - gameState.rowLength) + 4 * gameState.cellPosition - 1 +
           gameState.boardMargin;
}

int rowCompleteColumn() {
    return 2 * (settings.digitCount - gameState.rowLength) + 4 * gameState.rowLength + 3 +
           gameState.boardMargin;
}

}  // namespace daxo
