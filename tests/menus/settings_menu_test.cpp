/*
 * Checks the settings and problem-creation menus from the single item value up to the saved
 * configuration. Many tests open a menu, place its cursor with select, call increaseItem or
 * decreaseItem directly and read the drawn line back; others run the whole program on keys.
 * Drawing has to leave the settings alone, while one step may change several that depend on each
 * other: mouse, input mode and digit count.
 */
#include "menus/settings_menu.h"

#include <string>
#include <vector>

#include "board/glyphs.h"
#include "menus/count_menus.h"
#include "menus/menu_test.h"

namespace daxo {
namespace {

// --- Every stepped or two-valued item, settings and problem-creation alike ----

struct ValueCase {
    const char* name;
    std::uint16_t item;
    std::vector<const char*> texts;  // from the left end to the right end
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ItemValueTest : public MenuTest, public ::testing::WithParamInterface<ValueCase> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (GetParam().item <= 9) {
            openSettingsMenu();
        } else {
            // Set before the menu opens, because the list for files is the one that has item 16.
            sheetOptions.sheetOutput = 2;
            openProblemMenu();
        }
        select(GetParam().item);
    }
    // The whole line between the label's full-width space and the panel's edge.
    std::string arrowsAround(const char* text) const { return std::string(" [←]") + text + "[→] "; }
    // The 18 columns from 39 are a space, the left arrow in brackets, 8 columns of text from 44,
    // the right arrow in brackets and a space. An arrow is two columns wide.
    std::string line() const { return screenUtf8(item(GetParam().item).row, 39, 18); }
};

TEST_P(ItemValueTest, StepsThroughItsTextsAndStopsAtBothEnds) {
    const ValueCase& c = GetParam();
    const auto last = static_cast<int>(c.texts.size()) - 1;
    // One step more than lie between the two ends, so the left end is reached from any start and
    // also pushed against.
    for (int i = 0; i <= last; ++i) decreaseItem();
    EXPECT_EQ(line(), arrowsAround(c.texts[0])) << "left end";
    // Again one step too many. With three texts the expected indices are 1, 2, 2 and then 1, 0, 0
    // on the way back. If the surplus step were stored, the first left arrow would seem to do
    // nothing.
    for (int i = 1; i <= last + 1; ++i) {
        increaseItem();
        EXPECT_EQ(line(), arrowsAround(c.texts[static_cast<std::size_t>(std::min(i, last))]))
            << "right arrow " << i;
    }
    for (int i = last - 1; i >= -1; --i) {
        decreaseItem();
        EXPECT_EQ(line(), arrowsAround(c.texts[static_cast<std::size_t>(std::max(i, 0))]))
            << "left arrow to " << i;
    }
    const int row = item(c.item).row;
    EXPECT_EQ(host.screen.cell(row, 44).attributes, attributesOf(Style::BrightCyan));
    EXPECT_EQ(host.screen.cursorRow(), row);
    EXPECT_EQ(host.screen.cursorColumn(), 37);
}

// Each text fills the 8 columns of the field exactly, its spaces included; a shorter one would
// shift the right arrow and fail the comparison of the whole line.
INSTANTIATE_TEST_SUITE_P(
    Menus, ItemValueTest,
    ::testing::Values(ValueCase{"TileDisplay", 2, {" しない ", "　する　"}},
                      ValueCase{"InputMode", 3, {"キー入力", "　自動　"}},
                      ValueCase{"RecordMode", 4, {" しない ", "今回だけ", "毎回記録"}},
                      ValueCase{"LineStyle", 5, {" JIS罫線", "ｵｱｼｽ罫線", " NEC罫線", "疑似罫線"}},
                      ValueCase{"FmBeep", 6, {" ＯＦＦ ", "  ＯＮ  "}},
                      ValueCase{"Mouse", 7, {" ＯＦＦ ", "  ＯＮ  "}},
                      ValueCase{"ReverseColourMode", 8, {" FM,98  ", " 98,AT  "}},
                      ValueCase{"RotateHint", 13, {" しない ", "　する　"}},
                      ValueCase{"CentreSheet", 14, {" 左寄せ ", "　中央　"}},
                      ValueCase{"WithAnswers", 15, {" しない ", "　する　"}},
                      ValueCase{"SingleFile", 16, {"問題数分", " ひとつ "}}),
    caseName<ValueCase>);

// --- The values a hand-edited file could have left -------------------------------

TEST_F(MenuTest, ValuesOutsideTheirTextsShowAsTheNearerEnd) {
    settings.tileDisplay = 2;
    settings.recordMode = -7;
    settings.lineStyle = 9;
    settings.useMouse = 0;
    // Taken as unsigned, this lies far above the range and shows the right end, not the left one
    // as -1 would.
    settings.reverseColourMode = 65535;
    openSettingsMenu();
    EXPECT_EQ(valueOf(2), "　する　");
    EXPECT_EQ(valueOf(4), " しない ");
    EXPECT_EQ(valueOf(5), "疑似罫線");
    EXPECT_EQ(valueOf(8), " 98,AT  ");
    EXPECT_EQ(settings.recordMode, -7) << "drawing changes nothing";
    EXPECT_EQ(settings.lineStyle, 9);
    select(5);
    decreaseItem();
    EXPECT_EQ(valueOf(5), " NEC罫線") << "a step goes from the end shown";
    // The 9 counts as the last style, 4, so one step down stores 3. Record modes start at 0
    // instead: -7 counts as 0, and the step up below stores 1.
    EXPECT_EQ(settings.lineStyle, 3);
    select(4);
    increaseItem();
    EXPECT_EQ(valueOf(4), "今回だけ");
    EXPECT_EQ(settings.recordMode, 1);
}

// Drawing a menu again shows the same panel and changes no setting, whatever
// values the settings hold.
TEST_F(MenuTest, DrawingAMenuTwiceChangesNothing) {
    struct Case {
        const char* name;
        void (*draw)();
    } cases[] = {{"settings", showSettingsMenu}, {"problem creation", showProblemMenu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.digitCount = 25;  // more than automatic input allows on the screen
        settings.inputMode = 1;
        settings.tileDisplay = 2;
        settings.lineStyle = 9;
        sheetOptions.sheetOutput = 2;
        sheetOptions.problemCount = 0;
        sheetOptions.hintDigit = 12;
        sheetOptions.rotateHint = 3;
        c.draw();
        std::vector<std::string> first;
        for (int row = 13; row <= 24; ++row) first.push_back(host.screen.rowText(row));
        c.draw();
        for (int row = 13; row <= 24; ++row)
            EXPECT_EQ(host.screen.rowText(row), first[static_cast<std::size_t>(row - 13)]) << "row " << row;
        EXPECT_EQ(settings.digitCount, 25);
        EXPECT_EQ(settings.tileDisplay, 2);
        EXPECT_EQ(settings.lineStyle, 9);
        EXPECT_EQ(sheetOptions.problemCount, 0);
        EXPECT_EQ(sheetOptions.hintDigit, 12);
        EXPECT_EQ(sheetOptions.rotateHint, 3);
    }
}

// --- The rules that tie settings together ------------------------------------------

TEST_F(MenuTest, MouseOnForcesAutomaticInputAndAtMost19Digits) {
    settings.inputMode = 0;
    settings.digitCount = 25;
    openSettingsMenu();
    EXPECT_EQ(numberOf(1), "２５");
    select(7);
    // One step sets off a chain: the mouse brings automatic input, which allows at most 19 digits
    // on the screen, so 25 is cut. The three fields must show it without the menu being opened
    // again.
    increaseItem();
    EXPECT_EQ(valueOf(7), "  ＯＮ  ");
    EXPECT_EQ(valueOf(3), "　自動　");
    EXPECT_EQ(numberOf(1), "１９");
    EXPECT_EQ(settings.digitCount, 19);

    select(3);
    decreaseItem();
    EXPECT_EQ(valueOf(3), "キー入力");
    EXPECT_EQ(valueOf(7), " ＯＦＦ ");
    EXPECT_EQ(settings.useMouse, 0);
}

TEST_F(MenuTest, AutomaticInputWith25DigitsShows19AtOnce) {
    settings.inputMode = 0;
    settings.digitCount = 25;
    openSettingsMenu();
    select(3);
    increaseItem();
    EXPECT_EQ(valueOf(3), "　自動　");
    EXPECT_EQ(numberOf(1), "１９");
}

TEST_F(MenuTest, OpeningTheSettingsMenuSwitchesTheMouseOff) {
    host.files["DAXO.CFG"] = configFile(8, 1, 1, 0, 1, 0, 1, 1, 1000);
    host.click(600).type("S");
    runUntilWaiting("");
    EXPECT_EQ(screenUtf8(13, 23, 36), "      ◆  設定変更メニュー  ◆      ");
    EXPECT_EQ(valueOf(7), " ＯＦＦ ");
    // The setting and the pointer on the screen are checked apart, since either could change
    // without the other.
    EXPECT_EQ(settings.useMouse, 0);
    EXPECT_FALSE(host.mouseShown);
}

TEST_F(MenuTest, TheSettingsPanelAsDrawn) {
    openSettingsMenu();
    EXPECT_EQ(screenUtf8(13, 23, 36), "      ◆  設定変更メニュー  ◆      ");
    for (int row = 14; row <= 24; ++row)
        EXPECT_EQ(host.screen.cell(row, 23).attributes, attributesOf(Style::OnMagenta)) << "row " << row;
    EXPECT_EQ(screenUtf8(15, 25, 34), " データ桁数 　 [←]   ４   [→]   ");
    EXPECT_EQ(screenUtf8(23, 25, 34), " タイマ調整 　      1000          ");
    // Column 40 is where the bracket of the left arrow would begin.
    EXPECT_EQ(host.screen.cell(23, 40).attributes, CellAttributes{});  // no arrows on the typed item
    EXPECT_EQ(highlightedRows(), std::vector<int>{15});
}

// --- Changes take effect -------------------------------------------------------------

struct RecordCase {
    const char* name;
    // Steps from the first record mode, so 0 to 2 pick a mode and 5 runs into the right end.
    int rightPresses;
    const char* fileValue;  // line 6 of DAXO.CFG, or nullptr when none is written
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class RecordModeTest : public MenuTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordModeTest, DecidesWhetherDaxoCfgIsWrittenAtTheEnd) {
    const RecordCase& c = GetParam();
    host.type("DS");
    repeat(keys::Down, 3);
    repeat(keys::Right, c.rightPresses);
    host.press(keys::Enter).press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    if (c.fileValue == nullptr) {
        EXPECT_EQ(host.files.count("DAXO.CFG"), 0u);
        return;
    }
    ASSERT_EQ(host.files.count("DAXO.CFG"), 1u);
    const std::string& file = host.files["DAXO.CFG"];
    std::size_t at = 0;
    for (int line = 1; line < 6; ++line) at = file.find("\r\n", at) + 2;
    EXPECT_EQ(file.substr(at, 1), c.fileValue);
}

// The mode for this run only still writes the file, but leaves a 0 in it, where the mode for every
// run leaves a 1.
INSTANTIATE_TEST_SUITE_P(Menus, RecordModeTest,
                         ::testing::Values(RecordCase{"Never", 0, nullptr}, RecordCase{"ThisRunOnly", 1, "0"},
                                           RecordCase{"EveryRun", 2, "1"},
                                           RecordCase{"StopsAtEveryRun", 5, "1"}),
                         caseName<RecordCase>);

TEST_F(MenuTest, ANewLineStyleDrawsTheNextBoard) {
    host.type("DS");
    repeat(keys::Down, 4);
    repeat(keys::Right, 2);
    host.press(keys::Enter).press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    // Two steps from the first style reach the third, whose character has index 2.
    EXPECT_EQ(piece(TopLeftPiece), TopLeftPiece[2]);
}

}  // namespace
}  // namespace daxo
