#include "frame/command_line.h"

#include "platform/mouse.h"
#include "platform/text.h"
#include "state/digit_count.h"
#include "state/settings.h"

namespace daxo {

namespace {

void turnMouseOn() {
    settings.useMouse = 1;
    settings.inputMode = 1;
    settings.digitCount = clampDigitCount(settings.digitCount, DigitCountRange::Playable);
    if (settings.mouseInitialised == 0) {
        initialiseMouseService();
        mouseCursor(0);
    }
}

}  // namespace

void applyCommandLine() {
    for (;;) {
        std::string token = takeToken(commandLine);
        if (token.empty()) return;
        TextBuffer word(128);
        word = token;
        // Kept as the original had it: docs/faithful.md, "Switches are decided".
        const std::string head = takeHead(word, 2);
        if (head == "/L" || head == "/l") {
            NumberReading n = textToNumber(word.text());
            if (n.ok) settings.timerAdjust = n.value;
        } else if (head == "/M" || head == "/m") {
            turnMouseOn();
        } else if (head == "/B" || head == "/b") {
            settings.fmBeep = 1;
        } else if (head == "/V" || head == "/v") {
            settings.reverseColourMode = 1;
        } else if (head == "/F" || head == "/f") {
            settings.reverseColourMode = 0;
        }
    }
}

}  // namespace daxo
