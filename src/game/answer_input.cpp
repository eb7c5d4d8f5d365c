/*
 * Polls the mouse and the keyboard until the player settles on a digit for the current cell, and
 * leaves the outcome in gameState. Keys and clicks change selectedDigit as the loop in
 * readAnswerDigit runs, and commit then turns it into chosenDigitText and lastDigitCorrect. A
 * request to stop sets abortRequested and returns before commit, so a caller must test that flag
 * before it trusts lastDigitCorrect. cellPosition and selectedDigit have to be set before the
 * call.
 */
#include "game/answer_input.h"

#include <utility>

#include "board/glyphs.h"
#include "game/result_screens.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/timing.h"

namespace daxo {

namespace {

// The letters around J, K, L form a numeric pad with 7, 8 and 9 above them.
constexpr std::pair<std::uint16_t, std::uint16_t> LetterPad[] = {
    {' ', '0'}, {'M', '0'}, {'m', '0'}, {'J', '1'}, {'j', '1'}, {'K', '2'}, {'k', '2'}, {'L', '3'},
    {'l', '3'}, {'U', '4'}, {'u', '4'}, {'I', '5'}, {'i', '5'}, {'O', '6'}, {'o', '6'},
};

// The long right click is tested this many times, a tenth of a second apart.
constexpr int LongClickChecks = 15;

void showSelectedDigit() {
    locate(BuildRow, cellColumn());
    printStyled(Style::BrightYellow, fullWidthDigit(gameState.selectedDigit));
    parkCursor();
}

void waitForLeftRelease() {
    while (mouseLeftDown()) {}
}

// True when the right button is still held at the last check: the player asks to stop.
bool heldThroughLongClick() {
    for (int check = 1; check <= LongClickChecks; ++check) {
        waitTenth();
        // A single check that finds the button up ends the wait at once; only a full hold lasts 15
        // tenths, about a second and a half.
        if (!mouseRightDown()) return false;
    }
    return true;
}

void commit() {
    // A click that ended this cell must be over before the next poll, or it would be taken as a
    // click for the following question.
    if (settings.useMouse == 1) waitForLeftRelease();
    gameState.chosenDigitText = fullWidthDigit(gameState.selectedDigit);
    gameState.lastDigitCorrect = gameState.selectedDigit == currentRow[gameState.cellPosition] ? 1 : 0;
}

enum class KeyResult { KeepPolling, Commit, Stop };

KeyResult actOnKey() {
    switch (lastKey) {
        case Key::Escape:
            gameState.abortRequested = 1;
            return KeyResult::Stop;
        case '+':
            setTileDisplayOn();
            // drawTileHint paints or wipes the hint by the setting just changed, so the change
            // shows at once.
            drawTileHint();
            return KeyResult::KeepPolling;
        case '-':
            setTileDisplayOff();
            drawTileHint();
            return KeyResult::KeepPolling;
        case 'T':
        case 't':
            toggleTileDisplay();
            drawTileHint();
            return KeyResult::KeepPolling;
        case Key::Left:
        case Key::Backspace:
            stepDigitDown();
            return KeyResult::KeepPolling;
        case Key::Right:
        case Key::Pc98Right:
            stepDigitUp();
            return KeyResult::KeepPolling;
        case Key::Enter:
        case Key::Tab:
        case Key::Up:
        case Key::Pc98Up:
        case Key::Down:
        case Key::Pc98Down:
            return KeyResult::Commit;
        default: {
            // Letters are rewritten in lastKey first: 'j' becomes '1' and then reads as 1. A key
            // that gives no digit leaves the selection alone.
            mapLetterKey();
            DigitReading digit = digitValue(lastKey);
            if (!digit.ok) return KeyResult::KeepPolling;
            gameState.selectedDigit = digit.value;
            // A typed digit is taken at once, without Enter.
            return KeyResult::Commit;
        }
    }
}

}  // namespace

void readAnswerDigit() {
    // Clicks fall into three zones around the cell: up to column -2 steps down, up to column +3
    // takes the digit, and beyond that steps up.
    const std::int32_t mouseDownLimit = mouseUnitOfColumn(cellColumn() - 2);
    const std::int32_t mouseUpLimit = mouseUnitOfColumn(cellColumn() + 3);
    for (;;) {
        if (settings.useMouse == 1 && mouseRightDown()) {
            if (heldThroughLongClick()) {
                gameState.abortRequested = 1;
                beep();
                return;
            }
            // A right click let go early takes the selected digit, as Enter does.
            break;
        }
        if (settings.useMouse == 1 && mouseLeftDown()) {
            if (mouseX <= mouseDownLimit)
                stepDigitDown();
            else if (mouseX <= mouseUpLimit)
                break;
            else
                stepDigitUp();
            // Makes one click one step; otherwise each pass of the loop would step again while the
            // button is down.
            waitForLeftRelease();
        }
        if (pollKey()) {
            translateSpecialKey();
            KeyResult result = actOnKey();
            if (result == KeyResult::Stop) return;
            if (result == KeyResult::Commit) break;
        }
    }
    commit();
}

void stepDigitUp() {
    // Wraps from 9 to 0.
    gameState.selectedDigit = gameState.selectedDigit >= 9 ? 0 : gameState.selectedDigit + 1;
    showSelectedDigit();
}

void stepDigitDown() {
    // Wraps from 0 to 9, so one step down from the starting 0 selects 9.
    gameState.selectedDigit = gameState.selectedDigit <= 0 ? 9 : gameState.selectedDigit - 1;
    showSelectedDigit();
}

void mapLetterKey() {
    for (const auto& [letter, digit] : LetterPad) {
        if (lastKey == letter) {
            lastKey = digit;
            return;
        }
    }
}

void setTileDisplayOn() { settings.tileDisplay = 1; }
void setTileDisplayOff() { settings.tileDisplay = 0; }
// Any nonzero value counts as on and goes to 0.
void toggleTileDisplay() { settings.tileDisplay = settings.tileDisplay != 0 ? 0 : 1; }

}  // namespace daxo
