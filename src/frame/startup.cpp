/*
 * Brings the program from its start into the endless round of title, problem and menu. Setters let
 * a host choose practice rows, a hook after each game and the timer measure before programEntry
 * runs. programEntry installs the game's own hooks, settles the settings, and only then measures
 * the timer if it must.
 */
#include "frame/startup.h"

#include "board/problem.h"
#include "frame/command_line.h"
#include "frame/title.h"
#include "game/play_loop.h"
#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "record/cell_log.h"
#include "record/game_log.h"
#include "record/practice.h"
#include "sheets/sheet_layout.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "state/state.h"
#include "state/timing.h"

namespace daxo {

namespace {
bool practiceRows = false;
void (*afterGameRecorded)() = nullptr;
void (*timerCalibration)() = calibrateTimer;

void endOfGame(GameEnd end) {
    // The records come first, so the hook finds this game already written.
    recordGameEnd(end);
    if (afterGameRecorded) afterGameRecorded();
}
}  // namespace

void setPracticeRows(bool on) { practiceRows = on; }
void setAfterGameRecorded(void (*hook)()) { afterGameRecorded = hook; }
void useTimerCalibration(void (*calibrate)()) { timerCalibration = calibrate; }

void resetProgramState() {
    practiceRows = false;
    afterGameRecorded = nullptr;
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
    // Comes after both sources, so a value from the file and one from a switch are held to the
    // same limits.
    bringSettingsIntoRange();
    setSheetOptionDefaults();
}

void programEntry() {
    setGameEndHook(endOfGame);
    setCellObserver(observeCell);
    useColourModeOf(settings.reverseColourMode);
    useTenthWait(waitTenth);
    startSettings();
    if (settings.timerAdjust == 0) timerCalibration();
    randomize();
    // A log that cannot be read counts as an empty one, so practice starts all the same.
    if (practiceRows) startPractice(readWholeLog(CellLogName).value_or(std::string()));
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
