/*
 * Works out from the console's text and colours what a screen reader should hear, and renders the
 * same screen as HTML. Each look first decides where the player is, resets the tracking when that
 * place changes, then lets the part for that place compare the screen with what was said before.
 * The state kept between looks is what stops a line from being said twice, so one ScreenNews must
 * follow one console through all its looks. The seconds of a game are not read from the screen:
 * they come from its log line, handed over through gameEnded before the result is spoken.
 */
#include "host/web/screen_news.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "host/web/print_page.h"
#include "host/web/screen_text.h"

namespace daxo {

namespace {

// The menus' panel: its magenta edge at column 23, each item's label from
// column 25 (the selected one bright yellow, the others reversed), its value
// from column 37.
constexpr int PanelEdgeColumn = 23;
constexpr int LabelColumn = 25;
constexpr int LabelLastColumn = 36;
constexpr int ValueColumn = 37;
constexpr int ValueLastColumn = 58;
constexpr std::uint8_t Yellow = 3, Magenta = 5, Cyan = 6, White = 7;

bool contains(const std::string& s, std::string_view what) { return s.find(what) != std::string::npos; }

// Takes one space off per pass, so mixed runs of half- and full-width spaces go as well. The
// full-width space U+3000 is the three bytes E3 80 80 and must be removed whole.
std::string trimmed(std::string s) {
    // Half- and full-width spaces at both ends.
    for (;;) {
        if (!s.empty() && s.front() == ' ')
            s.erase(0, 1);
        else if (s.rfind("\xE3\x80\x80", 0) == 0)
            s.erase(0, 3);
        else if (!s.empty() && s.back() == ' ')
            s.pop_back();
        else if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xE3\x80\x80") == 0)
            s.resize(s.size() - 3);
        else
            return s;
    }
}

// The trail half of a double-byte character adds nothing, since its lead half already gave the
// character; cells that show nothing become spaces, so words stay apart.
std::string cellsText(const VirtualConsole& console, int row, int from, int to) {
    std::string out;
    for (int column = from; column <= to; ++column) {
        std::string c = cellCharacter(console, row, column);
        if (console.cell(row, column).part == CellPart::Trail) continue;
        out += c.empty() ? " " : c;
    }
    return out;
}

// The search starts from the front after each removal, so a match formed by the closing gap goes
// too. An empty `what` would be found for ever and the loop would not end.
void removeAll(std::string& s, std::string_view what) {
    for (std::size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}

// The menu item selected: in a menu panel, the label drawn bright yellow
// among reversed ones (with its value beside it); in the print menu's row of
// choices ("画面で確認 : 答えをﾌｧｲﾙ : …"), the one on cyan.
struct Selected {
    int row = 0, from = 0, to = 0;  // row 0: none
    bool hasValue = false;
};

// The first panel row that fits wins, and the row of choices is tried only when no panel has a
// selected label. Row 0 in the answer means that nothing is selected.
Selected selectedItem(const VirtualConsole& console) {
    for (int row = 1; row <= VirtualConsole::Rows; ++row) {
        const CellAttributes& edge = console.cell(row, PanelEdgeColumn).attributes;
        const CellAttributes& label = console.cell(row, LabelColumn).attributes;
        const bool panel = edge.background == Magenta && !edge.reverse;
        if (panel && label.bold && label.foreground == Yellow && !label.reverse &&
            !trimmed(cellsText(console, row, LabelColumn, LabelLastColumn)).empty())
            return {row, LabelColumn, LabelLastColumn, true};
    }
    for (int row = 1; row <= VirtualConsole::Rows; ++row) {
        if (!contains(screenRowText(console, row), " : ")) continue;
        for (int column = 1; column <= VirtualConsole::Columns; ++column) {
            const CellAttributes& a = console.cell(row, column).attributes;
            if (a.background != Cyan || a.reverse) continue;
            // The choice reaches as far as the attributes stay equal to those of its first cyan
            // cell, or to the last column.
            int last = column;
            while (last < VirtualConsole::Columns && console.cell(row, last + 1).attributes == a) ++last;
            return {row, column, last, false};
        }
    }
    return {};
}

// A full-width digit's value, or -1.
int fullWidthDigitValue(const std::string& c) {
    // U+FF10 to U+FF19 are EF BC 90 to EF BC 99 in UTF-8, so "５", EF BC 95, gives 5.
    if (c.size() == 3 && c.compare(0, 2, "\xEF\xBC") == 0) {
        const auto last = static_cast<unsigned char>(c[2]);
        if (last >= 0x90 && last <= 0x99) return last - 0x90;
    }
    return -1;
}

std::vector<int> fullWidthDigits(const std::string& line) {
    std::vector<int> digits;
    // Moves byte by byte until a digit fits, then skips its three bytes (two here, one by the
    // loop). "３＋４" gives 3 and 4: the plus sign is EF BC 8B, below the digits.
    for (std::size_t i = 0; i + 3 <= line.size(); ++i) {
        const int d = fullWidthDigitValue(line.substr(i, 3));
        if (d >= 0) {
            digits.push_back(d);
            i += 2;
        }
    }
    return digits;
}

// The number after `label` in `line`, as text, or "".
std::string numberAfter(const std::string& line, std::string_view label) {
    // Only half-width digits directly after the label count: "せいかい：12" gives "12", but a space
    // after the colon gives "".
    std::size_t at = line.find(label);
    if (at == std::string::npos) return "";
    at += label.size();
    std::size_t end = at;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    return line.substr(at, end - at);
}

// A line worth reading out: it holds a letter, a digit, kana or kanji, not only rules and stars.
bool saysSomething(const std::string& line) {
    // Bytes can be tested one at a time because UTF-8 continuation bytes lie in 80 to BF and so
    // never pass for a letter, a digit or one of the lead bytes below.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
        // U+3040 … U+30FF (kana), U+4E00 … U+9FFF (kanji), U+FF10 … U+FF5A, U+FF66 … U+FF9F.
        if (c == 0xE3 && i + 1 < line.size()) {
            const auto d = static_cast<unsigned char>(line[i + 1]);
            if (d >= 0x81 && d <= 0x83) return true;
        }
        if (c >= 0xE4 && c <= 0xE9) return true;
        if (c == 0xEF && i + 1 < line.size()) {
            const auto d = static_cast<unsigned char>(line[i + 1]);
            if (d == 0xBC || d == 0xBD || d == 0xBE) return true;
        }
    }
    return false;
}

std::string joined(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + " " + b;
}

}  // namespace

const char* placeName(PagePlace place) {
    switch (place) {
        case PagePlace::MainMenu:
            return "main";
        case PagePlace::Game:
            return "game";
        case PagePlace::Result:
            return "result";
        case PagePlace::Menu:
            return "menu";
        case PagePlace::Other:
            break;
    }
    return "other";
}

// Fields 4, 5 and 6, counted from 0, hold the seconds, right and wrong: "d,t,2,p,95,10,1,r" gives
// 95, 10 and 1. Empty seconds are accepted and left unset, but a missing or malformed count
// rejects the whole line.
std::optional<GameOutcome> outcomeOfLogLine(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() < 8) return std::nullopt;  // the player's name may follow, itself with commas
    const auto number = [](std::string_view f, int& out) {
        // The number must fill its field: "12x" and " 12" both fail, as does a value too large for
        // int.
        const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), out);
        return error == std::errc{} && end == f.data() + f.size() && !f.empty();
    };
    GameOutcome outcome;
    int seconds = 0;
    if (!fields[4].empty()) {
        if (!number(fields[4], seconds)) return std::nullopt;
        outcome.seconds = seconds;
    }
    if (!number(fields[5], outcome.right) || !number(fields[6], outcome.wrong)) return std::nullopt;
    return outcome;
}

std::string ScreenNews::look(const VirtualConsole& console) {
    std::string lines[VirtualConsole::Rows];
    for (int row = 1; row <= VirtualConsole::Rows; ++row) lines[row - 1] = screenRowText(console, row);
    // The main menu's bar, the result's "ゴール" and the notice to go on are on row 24.
    const std::string& bottom = lines[23];

    const PagePlace was = place_;
    // The order of these tests matters. A menu drawn during a game counts as Menu because it is
    // tested before the game is allowed to continue. Game and Result both last while no other test
    // fits, so neither needs its first sign to stay on the screen.
    if (contains(bottom, "[ESC]...おわり")) {
        place_ = PagePlace::MainMenu;
    } else if (contains(bottom, "ゴール") || (was == PagePlace::Game && contains(bottom, "※"))) {
        place_ = PagePlace::Result;
    } else if (selectedItem(console).row != 0) {
        place_ = PagePlace::Menu;
    } else if (was == PagePlace::Game ||
               std::any_of(std::begin(lines), std::end(lines),
                           [](const std::string& l) { return contains(l, "上の２つの数字をたした答え"); })) {
        place_ = PagePlace::Game;
    } else if (was != PagePlace::Result) {
        place_ = PagePlace::Other;
    }
    std::string said;
    // The last answer of a game is said before its result.
    if (was == PagePlace::Game && place_ != was) said = lookAtGame(console);
    // This reset must follow the last lookAtGame above, which still needs the old question cell
    // and scroll count. Scrolls made before the change are then not counted against the new place.
    if (place_ != was) {
        problemSaid_ = resultSaid_ = false;
        question_ = {};
        cellShown_.clear();
        menuItem_.clear();
        scrolls_ = console.scrollCount();
        // The outcome is dropped on entering a game, not on leaving it: the log line comes before
        // the notice that lets the result be said, so clearing it at the result could lose the
        // seconds.
        if (place_ == PagePlace::Game) outcome_.reset();
    }

    switch (place_) {
        case PagePlace::MainMenu:
            if (place_ != was) said = joined(said, trimmed(lines[14]));
            break;
        case PagePlace::Game:
            said = joined(said, lookAtGame(console));
            break;
        case PagePlace::Result:
            said = joined(said, lookAtResult(console));
            break;
        case PagePlace::Menu:
            said = joined(said, lookAtMenu(console));
            break;
        case PagePlace::Other:
            break;
    }
    // Rows that changed since the last look are read before the menu item. The selected row is
    // left out because lookAtMenu speaks for it, and a row that was merely cleared has nothing to
    // say.
    if (place_ == PagePlace::Other || place_ == PagePlace::Menu) {
        const int selectedRow = selectedItem(console).row;
        std::string fresh;
        for (int row = 0; row < VirtualConsole::Rows; ++row)
            if (lines[row] != lines_[row] && saysSomething(lines[row]) && row + 1 != selectedRow)
                fresh = joined(fresh, trimmed(lines[row]));
        said = joined(fresh, said);
    }
    for (int row = 0; row < VirtualConsole::Rows; ++row) lines_[row] = std::move(lines[row]);
    return said;
}

// Says the problem once a game, then follows one question cell from look to look. An answer in the
// old cell is judged before the scan at the end moves on to a new "？", otherwise the last digit
// would be lost.
std::string ScreenNews::lookAtGame(const VirtualConsole& console) {
    std::string said;
    if (!problemSaid_) {
        for (int row = 1; row <= VirtualConsole::Rows; ++row) {
            const std::string line = screenRowText(console, row);
            const std::vector<int> digits = fullWidthDigits(line);
            // The problem is the first row with at least two full-width digits and none of the
            // marks tested here; digits 3 and 7 are said as "もんだい 3 7".
            if (digits.size() >= 2 && !contains(line, "■") && !contains(line, "？") && !contains(line, "□")) {
                said = "もんだい";
                for (int d : digits) said += " " + std::to_string(d);
                problemSaid_ = true;
                break;
            }
        }
    }
    // Scrolling carries the question cell upwards: seen at row 20, it is looked for at row 18
    // after two scrolls. Once its row falls below 1 it has left the screen and is forgotten.
    const std::uint64_t scrolled = console.scrollCount() - scrolls_;
    scrolls_ = console.scrollCount();
    if (question_.row != 0) {
        const int row = question_.row - static_cast<int>(scrolled);
        if (row >= 1) {
            const std::string c = cellCharacter(console, row, question_.column);
            const CellAttributes& a = console.cell(row, question_.column).attributes;
            const int digit = fullWidthDigitValue(c);
            std::string shown;
            std::string news;
            // Colour tells the digit's state, and magenta is tested first, so a magenta background
            // means wrong whatever the foreground. The state is stored with the character: a 7
            // going from chosen to right is said again, while an unchanged one stays silent.
            if (digit >= 0 && (a.background == Magenta || (a.foreground == Magenta && !a.reverse))) {
                shown = "wrong" + c;
                news = "まちがい " + std::to_string(digit);
            } else if (digit >= 0 && a.foreground == Cyan && a.bold) {
                shown = "right" + c;
                news = "せいかい " + std::to_string(digit);
            } else if (digit >= 0 && a.foreground == Yellow && a.bold) {
                shown = "chosen" + c;
                news = std::to_string(digit);
            } else {
                shown = c;
            }
            if (shown != cellShown_ && !news.empty()) said = joined(said, news);
            // Stored even when nothing is said, so a digit that is cleared and then chosen again
            // is news.
            cellShown_ = shown;
            // A scroll is taken as the end of the row, and this is said after the digit's own
            // news. The "●" is looked for in the row's new position.
            if (scrolled > 0) {
                const std::string line = screenRowText(console, row);
                said = joined(said, contains(line, "●") ? "れつ おわり、ぜんぶ せいかい" : "れつ おわり");
                question_ = {};
            }
        } else {
            question_ = {};
        }
    }
    // The scan stops one column short because a double-byte character needs two. With several bold
    // white "？" the last in reading order is kept; the cell already followed is passed over so
    // that its shown state survives.
    for (int row = 1; row <= VirtualConsole::Rows; ++row)
        for (int column = 1; column < VirtualConsole::Columns; ++column) {
            const CellAttributes& a = console.cell(row, column).attributes;
            if (a.bold && a.foreground == White && !a.reverse &&
                cellCharacter(console, row, column) == "？" &&
                (row != question_.row || column != question_.column)) {
                question_ = {row, column};
                cellShown_ = "？";
            }
        }
    return said;
}

std::string ScreenNews::lookAtResult(const VirtualConsole& console) {
    if (resultSaid_) return "";
    const std::string bottom = screenRowText(console, 24);
    if (!contains(bottom, "※")) return "";  // the log line is written before the notice
    resultSaid_ = true;
    std::string said;
    if (contains(bottom, "ゴール")) {
        said = "ゴール。";
        std::string right, wrong;
        for (int row = 1; row <= VirtualConsole::Rows; ++row) {
            const std::string line = screenRowText(console, row);
            // Each count is kept from the first row that gives one, so later rows cannot replace
            // it.
            if (right.empty()) right = numberAfter(line, "せいかい：");
            if (wrong.empty()) wrong = numberAfter(line, "まちがい：");
        }
        if (outcome_ && outcome_->seconds) said += std::to_string(*outcome_->seconds) + " 秒。";
        said += "せいかい " + right + "、まちがい " + wrong + "。";
    }
    // The test above made sure the mark is there, so find cannot fail here.
    const std::size_t notice = bottom.find("※");
    return said + trimmed(bottom.substr(notice));
}

// Needs a selected item: look calls this only in Menu, which it enters only when selectedItem
// found a row. Without one, row 0 would be read.
std::string ScreenNews::lookAtMenu(const VirtualConsole& console) {
    const Selected selected = selectedItem(console);
    std::string item = trimmed(cellsText(console, selected.row, selected.from, selected.to));
    if (selected.hasValue) {
        std::string value = cellsText(console, selected.row, ValueColumn, ValueLastColumn);
        // The arrows are key hints, not part of the value; they go before the comparison, so their
        // coming or going alone is not news.
        removeAll(value, "[←]");
        removeAll(value, "[→]");
        item = joined(item, trimmed(value));
    }
    // Label and value are compared together, so changing only the value says the label again with
    // it.
    if (item == menuItem_) return "";
    menuItem_ = item;
    return item;
}

std::string screenHtml(const VirtualConsole& console) {
    const Selected selected = selectedItem(console);
    std::string out;
    const auto escaped = [&out](std::string_view text) { appendHtmlEscaped(out, text); };
    for (int row = 1; row <= VirtualConsole::Rows; ++row) {
        RowMark mark;
        if (row == selected.row) mark = {selected.from, selected.to};
        const std::string line = screenRowText(console, row, row == selected.row ? &mark : nullptr);
        // The offsets count bytes of the unescaped row, so it is cut into three pieces first and
        // each is escaped on its own; an "&" before the mark would otherwise shift it by four
        // bytes. A range trimmed to nothing gets no mark.
        if (row == selected.row && mark.end > mark.begin) {
            escaped(std::string_view(line).substr(0, mark.begin));
            out += "<mark>";
            escaped(std::string_view(line).substr(mark.begin, mark.end - mark.begin));
            out += "</mark>";
            escaped(std::string_view(line).substr(mark.end));
        } else {
            escaped(line);
        }
        out += '\n';
    }
    return out;
}

}  // namespace daxo
