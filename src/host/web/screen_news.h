// What a screen reader is told of the screen: a short line of what just
// changed (the problem, each digit right or wrong, a row done, the result,
// the menu item selected and its value, a prompt), where the page is (for
// its hint line), and the screen's text with the selected menu item marked.
// All of it is read from the console as the game drew it: the game knows
// nothing of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/console/virtual_console.h"

namespace daxo {

// Where the player is, as the screen shows it.
enum class PagePlace { Other, MainMenu, Game, Result, Menu };

// The place's name for the page ("main", "game", "result", "menu", "other").
const char* placeName(PagePlace place);

// What a game's log line says of its result (seconds empty for a stopped game).
struct GameOutcome {
    std::optional<int> seconds;
    int right = 0, wrong = 0;
};
// The outcome in a line of the game log ("date,time,digits,problem,seconds,right,wrong,result,player").
std::optional<GameOutcome> outcomeOfLogLine(std::string_view line);

class ScreenNews {
public:
    // Looks at the screen as it is now: returns what changed since the last
    // look, in a short line of UTF-8 ("" when nothing worth saying did).
    std::string look(const VirtualConsole& console);
    PagePlace place() const { return place_; }
    // The result of the game that has just ended, from its log line.
    void gameEnded(const GameOutcome& outcome) { outcome_ = outcome; }

private:
    struct At {
        int row = 0, column = 0;
    };
    std::string lookAtGame(const VirtualConsole& console);
    std::string lookAtMenu(const VirtualConsole& console);
    std::string lookAtResult(const VirtualConsole& console);
    std::string newLines(const VirtualConsole& console);

    PagePlace place_ = PagePlace::Other;
    std::string lines_[VirtualConsole::Rows];  // the text of each row at the last look
    At question_;                              // the cell of the last "？" seen
    std::string cellShown_;                    // what that cell showed, and how
    std::uint64_t scrolls_ = 0;
    bool problemSaid_ = false;
    bool resultSaid_ = false;
    std::string menuItem_;
    std::optional<GameOutcome> outcome_;
};

// The screen as HTML: its text (as screenText gives it) with the menu item
// selected in <mark>, and &, < and > escaped.
std::string screenHtml(const VirtualConsole& console);

}  // namespace daxo
