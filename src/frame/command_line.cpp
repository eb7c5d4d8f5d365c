#include "frame/command_line.h"

#include "platform/mouse.h"
#include "platform/text.h"
#include "state/settings.h"

namespace daxo {

namespace {

void turnMouseOn() {
    settings.useMouse = 1;
    settings.inputMode = 1;
    if (settings.digitCount >= 20) settings.digitCount = 19;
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
        scratchText = takeHead(word, 2);
        if (scratchText == "/L" || scratchText == "/l") {
            NumberReading n = textToNumber(word.text());
            if (n.ok) settings.timerAdjust = n.value;
        } else if (scratchText == "/M" || scratchText == "/m") {
            turnMouseOn();
        } else if (scratchText == "/B" || scratchText == "/b") {
            settings.fmBeep = 1;
        } else if (scratchText == "/V" || scratchText == "/v") {
            settings.reverseColourMode = 1;
        } else if (scratchText == "/F" || scratchText == "/f") {
            settings.reverseColourMode = 0;
        }
    }
}

}  // namespace daxo
