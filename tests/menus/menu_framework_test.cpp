/*
 * Runs the menus on scripted keys and reads the result back from the host's screen. Keys are
 * queued first; the program or a single menu then consumes them until it asks for one more, and at
 * that moment the panel is inspected. The parameterised suites cover the cursor's ends, the
 * digit-count limits and the typed timer field, and the other tests follow a value into the next
 * problem or into a field too short for it.
 */
#include <string>
#include <vector>

#include "menus/count_menus.h"
#include "menus/menu_test.h"
#include "state/game_state.h"

namespace daxo {
namespace {

// --- The selection ------------------------------------------------------------

enum class Start { Program, ProblemMenu };

struct SelectionCase {
    const char* name;
    Start start;
    std::uint16_t sheetOutput;  // for the problem-creation menu: 1 printer, 2 files
    std::string_view opening;   // keys that reach the menu
    int firstRow, lastRow;
    friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

class SelectionTest : public MenuTest, public ::testing::WithParamInterface<SelectionCase> {
protected:
    // Nothing runs until all keys are queued. The opening keys go in first, since they bring up
    // the menu the presses are meant for.
    void openThenPress(const std::vector<std::string_view>& presses) {
        const SelectionCase& c = GetParam();
        host.type(c.opening);
        for (std::string_view key : presses) host.press(key);
        if (c.start == Start::Program) {
            runUntilWaiting();
        } else {
            // The problem menu picks its list by this value, six items for 1 and seven for 2, so
            // it must be set before the menu opens.
            sheetOptions.sheetOutput = c.sheetOutput;
            untilWaiting(problemMenu);
        }
    }
    int itemCount() const { return GetParam().lastRow - GetParam().firstRow + 1; }
};

TEST_P(SelectionTest, UpOnTheFirstItemStaysThere) {
    openThenPress({keys::Up, keys::Down});
    // The minimum serves the one-item menu: with rows 15 to 15 the Down cannot move either, so row
    // 15 is expected, not 16.
    const SelectionCase& c = GetParam();
    // Had the selection wrapped or left the menu, one step down could not reach the second item.
    EXPECT_EQ(highlightedRows(), std::vector<int>{std::min(c.firstRow + 1, c.lastRow)});
}

TEST_P(SelectionTest, DownOnTheLastItemStaysThere) {
    // One press more than there are items, so the last item is pushed against twice: for rows 15
    // to 23 that is ten Downs where eight reach the end.
    std::vector<std::string_view> presses(static_cast<std::size_t>(itemCount() + 1), keys::Down);
    presses.push_back(keys::Up);
    openThenPress(presses);
    const SelectionCase& c = GetParam();
    EXPECT_EQ(highlightedRows(), std::vector<int>{std::max(c.lastRow - 1, c.firstRow)});
}

TEST_P(SelectionTest, OffersItsItemsAndNoMore) {
    openThenPress({});
    const SelectionCase& c = GetParam();
    // Numbers from 10 up belong to the problem menu, and apply only while it is the menu on view.
    // Its case with "S" has moved on to the settings, whose items start at 1.
    const std::uint16_t firstItem = c.start == Start::ProblemMenu && c.opening.empty() ? 10 : 1;
    for (int row = c.firstRow; row <= c.lastRow; ++row) {
        const auto n = static_cast<std::uint16_t>(firstItem + (row - c.firstRow));
        EXPECT_EQ(host.screen.text(row, 25, 12), item(n).label) << "row " << row;
    }
    EXPECT_EQ(host.screen.text(c.lastRow + 1, 25, 12), std::string(12, ' '));
    EXPECT_EQ(host.screen.cell(c.lastRow + 1, 25).attributes, attributesOf(Style::OnMagenta));
}

INSTANTIATE_TEST_SUITE_P(
    Menus, SelectionTest,
    ::testing::Values(SelectionCase{"DigitCountMenu", Start::Program, 0, "D", 15, 15},
                      SelectionCase{"SettingsMenu", Start::Program, 0, "DS", 15, 23},
                      SelectionCase{"SettingsFromProblemMenu", Start::ProblemMenu, 1, "S", 15, 23},
                      SelectionCase{"ProblemMenuWhilePrinting", Start::ProblemMenu, 1, "", 15, 20},
                      SelectionCase{"ProblemMenuWhileWritingFiles", Start::ProblemMenu, 2, "", 15, 21}),
    caseName<SelectionCase>);

// --- The digit count -------------------------------------------------------------

struct LimitCase {
    const char* name;
    std::uint16_t inputMode;
    std::uint16_t sheetOutput;  // 0: the digit-count menu; 1 or 2: the problem-creation menu
    std::string_view key;
    int presses;
    const char* shown;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class DigitCountLimitTest : public MenuTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DigitCountLimitTest, StopsAtItsEnd) {
    const LimitCase& c = GetParam();
    settings.inputMode = c.inputMode;
    settings.digitCount = 8;
    sheetOptions.sheetOutput = c.sheetOutput;
    repeat(c.key, c.presses);
    untilWaiting(c.sheetOutput == 0 ? digitCountMenu : problemMenu);
    EXPECT_EQ(numberOf(1), c.shown);
    EXPECT_EQ(host.screen.cell(15, 46).attributes, attributesOf(Style::BrightCyan));
}

// Each row presses more often than the way to its limit needs: from 8 it is 11 steps up to 19, 21
// up to 29 and 4 down to 4. PrintingUpTo29 shows that sheet output lifts the limit of 19 even with
// automatic input.
INSTANTIATE_TEST_SUITE_P(Menus, DigitCountLimitTest,
                         ::testing::Values(LimitCase{"AutomaticUpTo19", 1, 0, keys::Right, 20, "１９"},
                                           LimitCase{"DownTo4", 1, 0, keys::Left, 10, " ４ "},
                                           LimitCase{"KeyInputUpTo29", 0, 0, keys::Right, 30, "２９"},
                                           LimitCase{"PrintingUpTo29", 1, 1, keys::Right, 30, "２９"},
                                           LimitCase{"WritingFilesDownTo4", 1, 2, keys::Left, 10, " ４ "}),
                         caseName<LimitCase>);

TEST_F(MenuTest, ANewDigitCountMakesTheNextProblem) {
    host.type("D");
    repeat(keys::Right, 2);
    host.press(keys::Enter).press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(settings.digitCount, 6);
    // Digits count from entry 1, so with six of them entry 6 is the last in use and entry 7 must
    // be zero.
    EXPECT_NE(problemDigits[6], 0);
    EXPECT_EQ(problemDigits[7], 0);
}

// --- The timer field ---------------------------------------------------------------

struct TimerCase {
    const char* name;
    std::string_view typed;
    std::int32_t value;
    const char* shown;
    friend void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }
};

class TimerFieldTest : public MenuTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFieldTest, TypedOnItem9) {
    const TimerCase& c = GetParam();
    host.type("DS");
    repeat(keys::Down, 8);
    host.type(c.typed);
    runUntilWaiting("/L1000");
    EXPECT_EQ(settings.timerAdjust, c.value);
    EXPECT_EQ(screenUtf8(23, 44, 8), c.shown);
    EXPECT_EQ(host.screen.cell(23, 45).attributes, attributesOf(Style::BrightCyan));
    EXPECT_EQ(highlightedRows(), std::vector<int>{23});  // still in the menu, on item 9
}

// Where the value stays unchanged, it is the 1000 in force before the keys are typed. In the
// full-width case the bytes 81 7C are the minus and 82 50, 82 51 the digits 1 and 2, giving -12.
INSTANTIATE_TEST_SUITE_P(
    Menus, TimerFieldTest,
    ::testing::Values(TimerCase{"FirstKeyStartsTheLine", "7\r", 7, " 7      "},
                      TimerCase{"FourDigits", "1500\r", 1500, " 1500   "},
                      TimerCase{"FullWidthDigitsAndMinus", "\x81\x7C\x82\x50\x82\x51\r", -12, " -12    "},
                      TimerCase{"LettersLeaveItUnchanged", "ab\r", 1000, " 1000   "},
                      TimerCase{"EscLeavesItUnchanged", "12\x1b", 1000, " 1000   "},
                      TimerCase{"AtMostSevenCharacters", "123456789\r", 1234567, " 1234567"}),
    caseName<TimerCase>);

// With its sign the value has nine characters, too many for the seven of the field. Only the
// display gives way; the setting keeps the full number.
TEST_F(MenuTest, ATimerValueTooLongForTheFieldShowsAsAsterisks) {
    host.type("DS");
    runUntilWaiting("/L-12345678");
    EXPECT_EQ(screenUtf8(23, 39, 18), "      *******     ");
    EXPECT_EQ(settings.timerAdjust, -12345678);
}

}  // namespace
}  // namespace daxo
