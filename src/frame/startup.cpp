#include "frame/startup.h"

#include "board/problem.h"
#include "frame/command_line.h"
#include "frame/title.h"
#include "game/play_loop.h"
#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "record/game_log.h"
#include "sheets/sheet_layout.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "state/state.h"
#include "state/timing.h"

namespace daxo {

namespace {
void (*timerCalibration)() = calibrateTimer;
}

void useTimerCalibration(void (*calibrate)()) { timerCalibration = calibrate; }

void resetProgramState() {
    resetPlatformState();
    resetState();
    resetBoardState();
    resetSheetState();
    resetMenuState();
    resetGameLog();
}

void startSettings() {
    loadSettings();
    applyCommandLine();
    bringSettingsIntoRange();
    setSheetOptionDefaults();
}

void programEntry() {
    setGameEndHook(recordGameEnd);
    useColourModeOf(settings.reverseColourMode);
    useTenthWait(waitTenth);
    startSettings();
    if (settings.timerAdjust == 0) timerCalibration();
    randomize();
    for (;;) {
        showTitle();
        if (settings.inputMode != 0)
            generateProblem();
        else
            enterProblem(showDigitCount);
        gameState.abortRequested = 0;
        mainMenu();
    }
}

}  // namespace daxo
