/*
 * Takes the command tail apart word by word and writes what the switches ask for straight into the
 * shared settings. A table pairs each switch with its help and its action; the first two
 * characters of a word pick the entry, and the rest goes to the action. Words are applied in turn,
 * so after /V /F the /F holds.
 */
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

constexpr DosSwitch Switches[] = {
    {"/L", "number", "unit waits a second (timer adjustment); 0 measures it at start",
     [](const std::string& rest) {
         NumberReading n = textToNumber(rest);
         // A rest that does not read as a number leaves timerAdjust as it was.
         if (n.ok) settings.timerAdjust = n.value;
     }},
    {"/M", "", "play with the mouse (random problems, at most 19 digits)",
     [](const std::string&) { turnMouseOn(); }},
    {"/B", "", "FM tones instead of the bell", [](const std::string&) { settings.fmBeep = 1; }},
    {"/V", "", "colours as true backgrounds (98,AT)",
     [](const std::string&) { settings.reverseColourMode = 1; }},
    {"/F", "", "colours in reverse video (FM,98)",
     [](const std::string&) { settings.reverseColourMode = 0; }},
};

// Only the first two characters of a word count, in either case.
bool names(const DosSwitch& s, std::string_view head) {
    // 'M' - 'A' + 'a' is 'm', so /M and /m both match; a lone "/" fails on its size.
    return head.size() == 2 && head[0] == s.name[0] &&
           (head[1] == s.name[1] || head[1] == static_cast<char>(s.name[1] - 'A' + 'a'));
}

}  // namespace

std::span<const DosSwitch> dosSwitches() { return Switches; }

const DosSwitch* dosSwitchOf(std::string_view word) {
    const std::string head = headOf(word, 2);
    for (const DosSwitch& s : Switches)
        if (names(s, head)) return &s;
    return nullptr;
}

// An empty token ends the loop; a word that matches no switch is dropped without a message.
void applyCommandLine() {
    for (;;) {
        std::string token = takeToken(commandLine);
        if (token.empty()) return;
        TextBuffer word(128);
        word = token;
        // Kept as the original had it: docs/faithful.md, "Switches are decided".
        const std::string head = takeHead(word, 2);
        if (const DosSwitch* s = dosSwitchOf(head)) s->apply(word.text());
    }
}

}  // namespace daxo
