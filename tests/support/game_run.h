// Whole games through the test host: the settings come from DAXO.CFG, the
// problem is read off the board once it is drawn, and the test's own solver
// types the answers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "support/harness.h"
#include "support/solver.h"

namespace daxo {

struct GameSettings {
    int digitCount = 4;
    int inputMode = 1;
    int lineStyle = 1;
    int fmBeep = 0;
    int useMouse = 0;
    int reverseColourMode = 1;
    int tileDisplay = 0;
};

class GameTest : public DaxoTest {
protected:
    Digits problem;  // as the board showed it when the first cell was asked

    void configure(const GameSettings& s) {
        host.files["DAXO.CFG"] = configFile(s.digitCount, s.tileDisplay, s.inputMode, 0, s.lineStyle,
                                            s.fmBeep, s.useMouse, s.reverseColourMode, 1000);
    }

    // Starts a game from the main menu; once the first cell is asked, reads the
    // problem from the board and lets script type the rest.
    void playFromMenu(std::function<void(const Digits&)> script) {
        host.press(keys::Enter);
        host.then([this, script] {
            problem = fullWidthDigitsOn(host.screen, 20);
            script(problem);
        });
    }

    // The screen as it stands when the program next waits for input.
    void capture(VirtualConsole& into) {
        host.then([this, &into] { into = host.screen; });
    }

    // Types each key once the program asks for the next digit, as a player
    // would after the feedback; keys typed during the feedback are dropped.
    void answer(std::string_view keys) {
        for (char key : keys) host.then([] {}).press(std::string_view(&key, 1));
    }

    // Enter ends the final wait; ESC on the main menu ends the program.  Each
    // key waits for its prompt, since both prompts drop keys typed before them.
    void leave() {
        host.then([] {}).press(keys::Enter).then([] {}).press(keys::Esc);
    }

    std::string utf8(const VirtualConsole& screen, int row, int column, int len) const {
        return toUtf8(screen.text(row, column, len));
    }
};

}  // namespace daxo
