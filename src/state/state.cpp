/*
 * Returns the shared records to their initial values, then binds the platform to them.
 */
#include "state/state.h"

#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "state/timing.h"

namespace daxo {

void resetState() {
    resetSettings();
    sheetOptions = SheetOptions{};
    gameState = GameState{};
    problemDigits = {};
    currentRow = {};
    previousRow = {};
    // Must follow resetSettings, so that the mode passed is the reset 0.
    useColourModeOf(settings.reverseColourMode);
    useTenthWait(waitTenth);
}

}  // namespace daxo
