/*
 * Checks the digit-count menu and the problem-creation menu, with the keyboard and with the mouse,
 * through what they draw and what they leave in the shared settings. A test scripts keys and
 * clicks in the host, then either runs the program until it waits for input or calls a menu
 * function directly. Other tests open the problem menu and step its items without a script. The
 * results are read back from the host's screen and from settings, sheetOptions, gameState and the
 * problem's digit rows. Input for a menu that runs its own loop has to be scripted before the
 * call, and values it starts from have to be set before it opens.
 */
#include "menus/count_menus.h"

#include <string>

#include "board/problem.h"
#include "frame/title.h"
#include "menus/menu_test.h"
#include "state/game_state.h"

namespace daxo {
namespace {

// --- The digit-count menu --------------------------------------------------------

TEST_F(MenuTest, DigitCountMenuOffersTheSettingsHintWithoutTheMouse) {
    host.type("D");
    runUntilWaiting();
    EXPECT_EQ(screenUtf8(13, 23, 36), "      ◆  問題のけた数は？  ◆      ");
    EXPECT_EQ(screenUtf8(15, 25, 34), " データ桁数 　 [←]   ４   [→]   ");
    EXPECT_EQ(screenUtf8(24, 66, 13), " [Ｓ]...設定 ");
    EXPECT_EQ(host.screen.cell(24, 66).attributes, attributesOf(Style::Reverse));
}

TEST_F(MenuTest, TheMainMenusDigitCountKeysOpenIt) {
    // D, d, and the half-width kana the D key gives in kana mode.
    for (std::string_view key : {"D", "d", "\xBC"}) {
        // A fresh host for each key, so that the menu drawn for the key before cannot satisfy the
        // check.
        host = TestHost{};
        host.press(key);
        runUntilWaiting();
        EXPECT_EQ(screenUtf8(13, 23, 36), "      ◆  問題のけた数は？  ◆      ") << toUtf8(key);
    }
}

TEST_F(MenuTest, DigitCountMenuErasesItselfAndTheHintAsItEnds) {
    // One step right from the 4 digits the menu starts with gives the 5 checked at the end; Enter
    // then lets the direct call return.
    host.press(keys::Right).press(keys::Enter);
    digitCountMenu();
    for (int row = 13; row <= 16; ++row)
        EXPECT_EQ(screenUtf8(row, 23, 36), std::string(36, ' ')) << "row " << row;
    EXPECT_EQ(screenUtf8(24, 66, 13), std::string(13, ' '));
    EXPECT_EQ(settings.digitCount, 5);
}

class MouseMenuTest : public MenuTest {
protected:
    // A run with the mouse on from DAXO.CFG and 8 digits, in the digit-count
    // menu (a click in columns 61 … 80 of the main menu).
    void openWithTheMouse() {
        host.files["DAXO.CFG"] = configFile(8, 1, 1, 0, 1, 0, 1, 1, 1000);
        host.click(600);
    }
    // Judged by the title row alone, which works because the menu erases itself as it ends.
    bool inDigitCountMenu() const { return screenUtf8(13, 23, 36) == "      ◆  問題のけた数は？  ◆      "; }
};

TEST_F(MouseMenuTest, NoSettingsHintWithTheMouse) {
    openWithTheMouse();
    runUntilWaiting("");
    ASSERT_TRUE(inDigitCountMenu());
    EXPECT_EQ(screenUtf8(24, 66, 13), std::string(13, ' '));
}

// One click in the menu opened with 8 digits. Left of the field (x up to 344) it steps down to 7,
// right of it (from 409) up to 9, and within 345 to 408 it closes the menu and keeps 8. The right
// button closes the menu even at x 100, where a left click would step down.
struct ClickCase {
    const char* name;
    int x;
    bool rightButton;
    bool closes;
    std::uint16_t digitCount;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ClickTest : public MouseMenuTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, ActsByWhereItFalls) {
    const ClickCase& c = GetParam();
    openWithTheMouse();
    if (c.rightButton) {
        host.mouse(false, true, c.x).after(50).mouse(false, false, c.x);
    } else {
        host.click(c.x);
    }
    runUntilWaiting("");
    EXPECT_EQ(settings.digitCount, c.digitCount);
    EXPECT_EQ(inDigitCountMenu(), !c.closes);
    // The number can be compared only while the menu is open, since closing erases it.
    if (!c.closes) { EXPECT_EQ(numberOf(1), toUtf8(NumberTexts[c.digitCount])); }
    EXPECT_EQ(host.mouseOpens, 1);
    EXPECT_TRUE(host.mouseShown);
}

INSTANTIATE_TEST_SUITE_P(Menus, ClickTest,
                         ::testing::Values(ClickCase{"LeftOfTheField", 344, false, false, 7},
                                           ClickCase{"FieldStart", 345, false, true, 8},
                                           ClickCase{"FieldEnd", 408, false, true, 8},
                                           ClickCase{"RightOfTheField", 409, false, false, 9},
                                           ClickCase{"RightButton", 100, true, true, 8}),
                         caseName<ClickCase>);

// x 500 lies right of the field, so the press steps 8 up to 9. Repeating while the button is held
// would carry the count further.
TEST_F(MouseMenuTest, OneClickStepsOnceHoweverLongItIsHeld) {
    openWithTheMouse();
    host.mouse(true, false, 500).after(3000).mouse(false, false, 500);
    runUntilWaiting("");
    EXPECT_EQ(settings.digitCount, 9);
}

TEST_F(MenuTest, TheMouseServiceStartsOnceInARun) {
    // Switched on in the settings menu twice: the pointer comes on as the
    // digit-count menu ends, and the service is initialised only the first time.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass ends with a click that opens the digit-count menu from the main menu, so
        // the second pass needs no D before its S. Six steps down reach the mouse item.
        host.type(pass == 0 ? "D" : "").type("S");
        repeat(keys::Down, 6);
        host.press(keys::Right).press(keys::Enter);
        if (pass == 0) host.click(600);
    }
    runUntilWaiting();
    EXPECT_EQ(settings.useMouse, 1);
    EXPECT_EQ(host.mouseOpens, 1);
    EXPECT_TRUE(host.mouseShown);
}

// --- The problem-creation menu ------------------------------------------------------

TEST_F(MenuTest, TheProblemMenuAsDrawnForFiles) {
    sheetOptions.sheetOutput = 2;
    sheetOptions.centreSheet = 0;
    openProblemMenu();
    EXPECT_EQ(screenUtf8(13, 23, 36), "      ◆  問題作成メニュー  ◆      ");
    EXPECT_EQ(numberOf(10), " ４ ");
    EXPECT_EQ(numberOf(11), " １ ");
    EXPECT_EQ(numberOf(12), "なし");
    EXPECT_EQ(valueOf(13), " しない ");
    EXPECT_EQ(valueOf(14), " 左寄せ ");
    EXPECT_EQ(valueOf(15), " しない ");
    EXPECT_EQ(valueOf(16), " ひとつ ");
    // Column 58 is the last of the menu's 36 columns, which start at 23.
    for (int row = 14; row <= 22; ++row)
        EXPECT_EQ(host.screen.cell(row, 58).attributes, attributesOf(Style::OnMagenta)) << "row " << row;
    EXPECT_EQ(highlightedRows(), std::vector<int>{15});
}

TEST_F(MenuTest, ProblemCountWrapsBetween1And99) {
    openProblemMenu();
    // Item 11 is the problem count. It starts at 1, so one step down wraps to 99 and one step up
    // comes back to 1; the text and the stored value are checked together.
    select(11);
    decreaseItem();
    EXPECT_EQ(numberOf(11), "９９");
    EXPECT_EQ(sheetOptions.problemCount, 99);
    increaseItem();
    EXPECT_EQ(numberOf(11), " １ ");
    EXPECT_EQ(sheetOptions.problemCount, 1);
}

TEST_F(MenuTest, HintDigitWrapsThroughNone) {
    openProblemMenu();
    select(12);
    // Set after the menu is drawn, so the new value shows only from the first step on. The values
    // form a ring of none and 0 to 9: from 9 three steps up give none, 0 and 1, and four steps
    // down give 0, none, 9 and 8.
    sheetOptions.hintDigit = 9;
    const char* right[] = {"なし", "\"０\"", "\"１\""};
    for (const char* shown : right) {
        increaseItem();
        EXPECT_EQ(numberOf(12), shown);
    }
    const char* left[] = {"\"０\"", "なし", "\"９\"", "\"８\""};
    for (const char* shown : left) {
        decreaseItem();
        EXPECT_EQ(numberOf(12), shown);
    }
    sheetOptions.hintDigit = 5;
    // Opening the menu again draws the hint from the stored value. The raw Shift-JIS bytes are
    // compared here: a quote, 82 54 for the full-width 5 (82 4F is 0), and a quote.
    openProblemMenu();
    EXPECT_EQ(host.screen.text(17, 46, 4), "\x22\x82\x54\x22");
}

struct ProblemMenuCase {
    const char* name;
    std::string_view leavingKey;
    std::uint16_t digitCount;  // afterwards
    bool newProblem;
    std::uint16_t abortRequested;
    friend void PrintTo(const ProblemMenuCase& c, std::ostream* os) { *os << c.name; }
};

class ProblemMenuTest : public MenuTest, public ::testing::WithParamInterface<ProblemMenuCase> {};

// Both cases make the same changes and differ only in the key that leaves the menu. Enter keeps 10
// digits and makes a new problem to match; Esc puts back 8 digits and the old problem, and
// requests an abort.
TEST_P(ProblemMenuTest, KeepsOrPutsBackTheDigitCount) {
    const ProblemMenuCase& c = GetParam();
    settings.digitCount = 8;
    sheetOptions.sheetOutput = 1;
    generateProblem();
    // A copy, because the menu may overwrite problemDigits in place.
    const DigitRow before = problemDigits;
    host.press(keys::Right).press(keys::Right);                   // 8 → 10 digits
    host.press(keys::Down).press(keys::Down).press(keys::Right);  // hint: none → 0
    host.press(c.leavingKey);
    problemMenu();
    EXPECT_EQ(settings.digitCount, c.digitCount);
    EXPECT_EQ(problemDigits != before, c.newProblem);
    // The digits start at index 1, so index 10 is the tenth digit, which an 8-digit problem leaves
    // at 0.
    EXPECT_EQ(problemDigits[10] != 0, c.newProblem);
    // The working row has to match the problem whichever way the menu was left.
    EXPECT_EQ(currentRow, problemDigits);
    EXPECT_EQ(sheetOptions.hintDigit, 0);  // the other options keep what was set
    EXPECT_EQ(gameState.abortRequested, c.abortRequested);
    for (int row = 13; row <= 22; ++row)
        EXPECT_EQ(screenUtf8(row, 23, 36), std::string(36, ' ')) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Menus, ProblemMenuTest,
                         ::testing::Values(ProblemMenuCase{"Enter", keys::Enter, 10, true, 0},
                                           ProblemMenuCase{"Esc", keys::Esc, 8, false, 1}),
                         caseName<ProblemMenuCase>);

// The count goes 8, 9, 8 before Enter. What decides about a new problem is the count on leaving,
// not whether it was touched in between.
TEST_F(MenuTest, AnUnchangedDigitCountKeepsTheProblem) {
    settings.digitCount = 8;
    sheetOptions.sheetOutput = 1;
    generateProblem();
    const DigitRow before = problemDigits;
    host.press(keys::Right).press(keys::Left).press(keys::Enter);
    problemMenu();
    EXPECT_EQ(problemDigits, before);
}

// --- A mouse switched on where nothing starts its service ----------------------------

TEST_F(MenuTest, MouseSwitchedOnFromTheProblemMenuWorksInTheMainMenu) {
    sheetOptions.sheetOutput = 1;
    host.type("S");
    repeat(keys::Down, 6);
    host.press(keys::Right).press(keys::Enter);
    host.click(100);  // the main menu's farewell zone
    // The two menus share one script and the same global settings: the first call uses the keys up
    // to Enter, and the click is left for the main menu. The single mouse opening shows that the
    // service was started although the digit-count menu was not used.
    EXPECT_EQ(exitCodeOf([] {
                  problemMenu();
                  sheetOptions.sheetOutput = 0;
                  mainMenu();
              }),
              0);
    EXPECT_EQ(host.mouseOpens, 1);
}

// The S typed inside the settings menu, after Right has switched the mouse on, draws the menu anew
// with the mouse off again. Enter therefore leaves it off, and no pointer is shown.
TEST_F(MenuTest, SettingsMenuRedrawnAfterTheMouseWasSwitchedOn) {
    host.type("DS");
    repeat(keys::Down, 6);
    host.press(keys::Right).type("S").press(keys::Enter).press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(settings.useMouse, 0);
    EXPECT_FALSE(host.mouseShown);
}

}  // namespace
}  // namespace daxo
