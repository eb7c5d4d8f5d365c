/*
 * Runs one game from the start signal to the closing prompt. playGame works out a row, lets
 * playRow ask for its cells, scrolls, and draws the next empty row, with gameState.rowLength
 * falling by one each time. playRow repeats a cell until its digit is right. abortRequested steers
 * the rest: once it is set, rows are still computed and scrolled but no longer asked, and the
 * results are skipped. The end hook and the final prompt come after every kind of ending.
 */
#include "game/play_loop.h"

#include "board/board.h"
#include "board/screen_places.h"
#include "game/answer_input.h"
#include "game/result_screens.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/digit_count.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/timing.h"

namespace daxo {

namespace {

// The longest problem that fits the 80-column screen.

void (*gameEndHook)(GameEnd) = nullptr;
void (*cellObserver)(CellEvent) = nullptr;

// Does nothing while no observer is set, so events can be sent without a test.
void tellCellObserver(CellEvent event) {
    if (cellObserver) cellObserver(event);
}

// Uses the fields the last readClock filled, so that call must come first. 01:02:03 gives (1 * 60
// + 2) * 60 + 3 = 3723.
std::int32_t secondOfDay() { return (clockHour * 60 + clockMinute) * 60 + clockSecond; }

void giveStartSignal() {
    if (settings.fmBeep == 1) {
        fmScaleUp();
        return;
    }
    beep();
    waitTenth();
    waitTenth();
    // With reverseColourMode set the signal is this one beep; otherwise four more follow.
    if (settings.reverseColourMode != 0) return;
    beep();
    waitTenth();
    beep();
    waitTenth();
    beep();
    waitTenth();
    waitTenth();
    beep();
    waitTenth();
}

// The game time starts at the beginning of a clock second.
void takeStartTime() {
    readClock();
    const std::uint16_t second = clockSecond;
    // Waits up to a second for the change. Testing for "different" rather than "greater" also
    // catches the step from 59 to 0.
    do { readClock(); } while (clockSecond == second);
    gameState.startSecond = secondOfDay();
}

void showInstructions() {
    locate(14, 12);
    printStyled(Style::Cyan, "上の２つの数字をたした答えの一の位の数字を下に入れましょう。"_sj);
    locate(16, 14);
    printStyled(Style::Green, settings.useMouse == 1
                                  ? "数字（下←？→上） : 決定（右ｸﾘｯｸ） : 中断（右ﾛﾝｸﾞｸﾘｯｸ）"_sj
                                  : "                [ESC]...とちゅうでやめる"_sj);
}

// New lines from the bottom line push the board up, so every row can be built at the same
// BuildRow.
void scrollTwoLines() {
    locate(25, 1);
    newLine();
    newLine();
}

// Kept as the original had it: docs/faithful.md, "The game's feedback".
void soundRightDigit() {
    if (settings.fmBeep == 1)
        fmCorrectTone();
    else if (settings.reverseColourMode == 0)
        beep();
}

void soundWrongDigit() {
    if (settings.fmBeep == 1) {
        fmWrongTone();
        waitTenth();
        fmWrongTone();
        return;
    }
    // This beep sounds in either colour mode. soundRightDigit is silent when reverseColourMode is
    // set, so there a beep stands for a wrong digit alone.
    beep();
    waitTenth();
    if (settings.reverseColourMode == 0) beep();
}

// Shows the text commit stored, over the "？" or the earlier try in the same cell.
void showChosenDigit(Style style) {
    locate(BuildRow, cellColumn());
    printStyled(style, gameState.chosenDigitText);
}

void waitForPlayer() {
    locate(ContinueNotice);
    printStyled(Style::BrightYellow,
                settings.useMouse == 1 ? "※ マウス左クリック ※"_sj : "※ [実行]をおして ※ "_sj);
    // Drops keys typed during the results, which would otherwise end the prompt before it is read.
    flushKeys();
    for (;;) {
        if (settings.useMouse == 1 && mouseLeftDown()) {
            // Waits for the release so that the same click does not act on whatever comes next.
            while (mouseLeftDown()) {}
            return;
        }
        if (pollKey() && (lastKey == Key::Escape || lastKey == Key::Enter)) return;
    }
}

}  // namespace

void setGameEndHook(void (*hook)(GameEnd end)) { gameEndHook = hook; }
void setCellObserver(void (*observer)(CellEvent event)) { cellObserver = observer; }

void playGame() {
    // Only a hand-edited DAXO.CFG gives a count outside 4 … 29, and start-up
    // brings it in; one that still slips through plays the nearest length the
    // digit rows can hold, so no row is read beyond its end.
    settings.digitCount = clampDigitCount(settings.digitCount, DigitCountRange::AnyRow);

    giveStartSignal();
    // Taken after the signal, so its sounds cost the player no time; the drawing below does count.
    takeStartTime();
    showInstructions();
    drawProblemRow();
    gameState.rowNumber = 1;
    gameState.gamePerfect = 1;
    gameState.correctCount = 0;
    gameState.wrongCount = 0;
    tellCellObserver(CellEvent::GameStarted);
    drawEmptyRow();

    GameEnd end = GameEnd::Goal;
    for (;;) {
        // Checked after the drawing, so the over-long board is shown before it is refused.
        // Kept as the original had it: docs/faithful.md, "A problem of 20 or more digits".
        if (settings.digitCount > LongestPlayable) {
            warnTooManyDigits();
            // The flag makes the code after the loop skip the timing and the results. end is
            // already Refused, so it is not changed to Stopped there.
            gameState.abortRequested = 1;
            end = GameEnd::Refused;
            break;
        }
        computeNextRow();
        // The problem itself is row 1, so the first row asked for is row 2.
        ++gameState.rowNumber;
        if (gameState.abortRequested == 0) playRow();
        // True for the first answer row only, which is one cell shorter than the problem. The
        // banner is wiped before the first scroll can move it.
        if (gameState.rowLength == settings.digitCount - 1) {
            locate(TitleBanner);
            printSpaces(44);
        }
        // A problem of 4 digits gives rows of 3, 2 and 1 cells; reaching 0 means the goal cell is
        // done.
        --gameState.rowLength;
        if (gameState.rowLength == 0) break;
        scrollTwoLines();
        parkCursor();
        if (gameState.rowLength == 2) {
            // A stopped game leaves here with the last rows drawn in one go. If the stop came with
            // two cells or fewer in the row, this point is already past and the loop runs out at
            // 0.
            if (gameState.abortRequested == 1) {
                drawFinalRows();
                break;
            }
            drawEmptyPairRow();
        } else if (gameState.rowLength == 1) {
            drawEmptyGoalCell();
        } else {
            drawEmptyRow();
        }
    }

    scrollTwoLines();
    // Kept as the original had it: docs/faithful.md, "A stopped game takes no time".
    if (gameState.abortRequested == 0) {
        readClock();
        gameState.endSecond = secondOfDay();
        showResults();
    } else if (end == GameEnd::Goal) {
        end = GameEnd::Stopped;
    }
    if (gameEndHook) gameEndHook(end);
    waitForPlayer();
}

void playRow() {
    gameState.rowPerfect = 1;
    for (int p = 1; p <= gameState.rowLength; ++p) {
        gameState.cellPosition = static_cast<std::uint16_t>(p);
        gameState.firstAttempt = 1;
        // Set once for the cell, not for each try, so after a wrong digit the player steps on from
        // that digit.
        gameState.selectedDigit = 0;
        if (settings.tileDisplay == 1) drawTileHint();
        locate(BuildRow, cellColumn());
        printStyled(Style::BrightWhite, "？"_sj);
        parkCursor();
        tellCellObserver(CellEvent::Asked);
        for (;;) {
            // Keys pressed during the pause after a wrong digit must not count as the next try.
            flushKeys();
            readAnswerDigit();
            if (gameState.abortRequested == 1) return;
            tellCellObserver(CellEvent::Committed);
            if (gameState.lastDigitCorrect == 1) break;
            soundWrongDigit();
            showChosenDigit(Style::BrightOnMagenta);
            parkCursor();
            waitSecond();
            // Every wrong try counts here, but correctCount rises only for a cell right at the
            // first try: two misses and then the answer add 2 wrong and 0 correct.
            ++gameState.wrongCount;
            gameState.rowPerfect = 0;
            gameState.gamePerfect = 0;
            gameState.firstAttempt = 0;
            showChosenDigit(Style::Magenta);
            parkCursor();
        }
        soundRightDigit();
        showChosenDigit(Style::BrightCyan);
        if (gameState.firstAttempt == 1) ++gameState.correctCount;
    }
    if (gameState.rowPerfect == 1) {
        locate(BuildRow, rowCompleteColumn());
        printStyled(Style::BrightGreen, "●"_sj);
    }
}

}  // namespace daxo
