#include "state/game_state.h"

#include "state/settings.h"

namespace daxo {

DigitRow problemDigits{};
DigitRow currentRow{};
DigitRow previousRow{};
GameState gameState;

void computeNextRow() {
    // Ascending order makes the update in place correct: element i + 1 is read
    // and saved before step i + 1 overwrites it.
    const int length = gameState.rowLength;
    previousRow[1] = currentRow[1];
    for (int i = 1; i <= length && i + 1 < static_cast<int>(currentRow.size()); ++i) {
        previousRow[i + 1] = currentRow[i + 1];
        currentRow[i] = static_cast<std::uint8_t>((currentRow[i] + currentRow[i + 1]) % 10);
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
