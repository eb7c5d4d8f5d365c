#include "frame/startup.h"

#include "board/problem.h"
#include "frame/command_line.h"
#include "frame/settings.h"
#include "frame/timing.h"
#include "frame/title.h"
#include "game/game_state.h"
#include "game/play_loop.h"
#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "record/game_log.h"
#include "sheets/sheet_layout.h"
#include "sheets/sheet_options.h"

namespace daxo {

void resetProgramState() {
    settings = Settings{};
    timerText.clear();
    sheetOptions = SheetOptions{};
    gameState = GameState{};
    ProblemDigits = {};
    CurrentRow = {};
    PreviousRow = {};
    DigitHistory = {};
    menuState = MenuState{};
    sheetFiles.problemFile = TextFile{};
    sheetFiles.answerFile = TextFile{};
    keyboard = KeyboardState{};
    mouseDriver = MouseDriverState{};
    clockState = ClockState{};
    scratchText.clear();
    commandLine.clear();
    forgetOpenFiles();
    resetGameLog();
    useColourModeOf(settings.reverseColourMode);
    useTenthWait(waitTenth);
}

void programEntry() {
    setGameEndHook(recordGameEnd);
    useColourModeOf(settings.reverseColourMode);
    useTenthWait(waitTenth);
    loadSettings();
    applyCommandLine();
    bringSettingsIntoRange();
    setSheetOptionDefaults();
    if (settings.timerAdjust == 0) calibrateTimer();
    randomize();
    for (;;) {
        showTitle();
        if (settings.inputMode != 0)
            generateProblem();
        else
            enterProblem();
        gameState.abortRequested = 0;
        mainMenu();
    }
}

}  // namespace daxo
