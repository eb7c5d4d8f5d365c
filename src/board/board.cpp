#include "board/board.h"

#include "frame/settings.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "sheets/sheet_options.h"

namespace daxo {

std::string marginText() {
    if (sheetOptions.centreSheet == 0) {
        gameState.boardMargin = 0;
        return {};
    }
    gameState.boardMargin = (78 - 4 * settings.digitCount) / 2;
    if (gameState.boardMargin <= 0) gameState.boardMargin = 0;
    return std::string(static_cast<std::size_t>(gameState.boardMargin), ' ');
}

std::string indentText() {
    scratchText = marginText();
    for (int i = gameState.rowLength; i < settings.digitCount; ++i) scratchText += "　"_sj;
    return scratchText.text();
}

void drawProblemRow() {}
void drawEmptyRow() {}
void drawEmptyPairRow() {}
void drawEmptyGoalCell() {}
void drawFinalRows() {}

}  // namespace daxo
