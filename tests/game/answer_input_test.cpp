/*
 * Scripts key presses and mouse input into a simulated host, runs readAnswerDigit for a single
 * answer cell, and then checks the digit it committed, whether it stopped, the screen and the
 * bell. The script has to be queued before the call, because readAnswerDigit reads from it until a
 * digit is committed or the game is stopped. The fixture points the shared game state at one known
 * cell, so the cases differ in their starting digit and input.
 */
#include "game/answer_input.h"

#include <vector>

#include "board/glyphs.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

// The second cell of the first answer row of a centred 4-digit board: column 40,
// so the mouse steps down up to x 296 and up from x 337.
class AnswerInputTest : public DaxoTest {
protected:
    static constexpr int Column = 40;

    void SetUp() override {
        DaxoTest::SetUp();
        settings.digitCount = 4;
        settings.timerAdjust = 1000;
        // With four digits the first answer row has three cells, 4 columns apart from column 36,
        // so cell 2 lands on 40.
        gameState.rowLength = 3;
        gameState.cellPosition = 2;
        gameState.boardMargin = 31;
        // Both rows count cells from 1. Cell 2 adds slots 2 and 3 of the row above, 7 + 1 = 8;
        // cell 1 has 3 + 7 = 10, kept as 0.
        previousRow = {0, 3, 7, 1, 5};
        currentRow = {0, 0, 8, 6};  // the right digit of cell 2 is 8
    }

    void withMouse() {
        settings.useMouse = 1;
        mouseInit();
    }

    std::string shown() const { return toUtf8(host.screen.text(22, Column, 2)); }
};

TEST_F(AnswerInputTest, TheCellSitsWhereTheBoardPutsIt) { EXPECT_EQ(cellColumn(), Column); }

struct KeyCase {
    const char* name;
    int startDigit;
    std::vector<std::string_view> keys;
    int committed;
    const char* shownBeforeCommit;  // in the cell, in BrightYellow; "" when nothing is drawn
};

class KeyInputTest : public AnswerInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyInputTest, KeysStepOrCommitTheOfferedDigit) {
    const KeyCase& c = GetParam();
    gameState.selectedDigit = c.startDigit;
    for (std::string_view key : c.keys) host.press(key);
    readAnswerDigit();
    // A key left unread would mean that the digit was committed too early, for example by a letter
    // that has to be ignored.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(gameState.abortRequested, 0);
    EXPECT_EQ(gameState.selectedDigit, c.committed);
    EXPECT_EQ(gameState.chosenDigitText, fullWidthDigit(c.committed));
    // The verdict compares with currentRow[2], so 8 is the one right answer whatever the starting
    // digit.
    EXPECT_EQ(gameState.lastDigitCorrect, c.committed == 8 ? 1 : 0);
    EXPECT_EQ(host.screen.bellCount(), 0u);
    if (*c.shownBeforeCommit) {
        EXPECT_EQ(shown(), c.shownBeforeCommit);
        EXPECT_EQ(host.screen.cell(22, Column).attributes, attributesOf(Style::BrightYellow));
    } else {
        // Committing does not draw: a digit stands here just when a step put it there, and the
        // caller has to show the committed one.
        EXPECT_EQ(shown(), "  ");
    }
}

// Stepping wraps at both ends, 9 to 0 and 0 to 9. In the control code case the digit goes 0, 1, 2
// and back to 1, which the last code commits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyInputTest,
    ::testing::Values(KeyCase{"EnterOnANewCell", 0, {keys::Enter}, 0, ""},
                      KeyCase{"RightFromNine", 9, {keys::Right, keys::Enter}, 0, "０"},
                      KeyCase{"LeftFromZero", 0, {keys::Left, keys::Tab}, 9, "９"},
                      KeyCase{"RightTwiceThenUp", 0, {keys::Right, keys::Right, keys::Up}, 2, "２"},
                      KeyCase{"LeftThenDown", 3, {keys::Left, keys::Down}, 2, "２"},
                      KeyCase{"ControlCodesOfThePc98", 0, {"\x0c", "\x0c", "\x08", "\x0b"}, 1, "１"},
                      KeyCase{"ControlCodeTenCommits", 4, {"\x0a"}, 4, ""},
                      KeyCase{"RightDigitAtOnce", 3, {"8"}, 8, ""}, KeyCase{"SevenAtOnce", 3, {"7"}, 7, ""},
                      KeyCase{"LetterM", 5, {"m"}, 0, ""}, KeyCase{"CapitalM", 5, {"M"}, 0, ""},
                      KeyCase{"Space", 5, {keys::Space}, 0, ""}, KeyCase{"LetterO", 5, {"o"}, 6, ""},
                      KeyCase{"FullWidthZero", 5, {"０"_sj}, 0, ""},
                      KeyCase{"FunctionKeyOne", 0, {"\x1bS"}, 1, ""},
                      KeyCase{"LetterAIsIgnored", 4, {"A", keys::Enter}, 4, ""}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AnswerInputTest, EscStopsWithoutABellAndCommitsNothing) {
    gameState.selectedDigit = 5;
    host.press(keys::Esc);
    readAnswerDigit();
    EXPECT_EQ(gameState.abortRequested, 1);
    EXPECT_EQ(gameState.selectedDigit, 5);
    EXPECT_TRUE(gameState.chosenDigitText.empty());
    EXPECT_EQ(host.screen.bellCount(), 0u);
}

// Keys outside the letter pad must pass unchanged, among them the two-byte full-width zero 0x824F,
// which readAnswerDigit still has to recognise as a digit.
TEST_F(AnswerInputTest, LetterPadMapsOntoDigitsAndLeavesOtherKeys) {
    const struct {
        std::uint16_t key, mapped;
    } cases[] = {{' ', '0'}, {'M', '0'}, {'m', '0'}, {'J', '1'}, {'j', '1'}, {'K', '2'},      {'k', '2'},
                 {'L', '3'}, {'l', '3'}, {'U', '4'}, {'u', '4'}, {'I', '5'}, {'i', '5'},      {'O', '6'},
                 {'o', '6'}, {'A', 'A'}, {'T', 'T'}, {'7', '7'}, {28, 28},   {0x824F, 0x824F}};
    for (const auto& c : cases) {
        lastKey = c.key;
        mapLetterKey();
        EXPECT_EQ(lastKey, c.mapped) << c.key;
    }
}

TEST_F(AnswerInputTest, TileKeysSwitchTheHintAndLeaveTheCellWaiting) {
    settings.tileDisplay = 0;
    gameState.selectedDigit = 3;
    struct Seen {
        std::uint16_t tileDisplay;
        std::string boxCorner;  // line 4, columns 26 to 29
    };
    std::vector<Seen> seen;
    // Queues a snapshot for the moment when readAnswerDigit is still waiting; a look after the
    // call would show just the last toggle.
    const auto look = [&] {
        host.then([&] { seen.push_back({settings.tileDisplay, host.screen.text(4, 26, 4)}); });
    };
    host.type("+");
    look();
    host.type("-");
    look();
    host.type("T");
    look();
    host.type("T");
    look();
    host.press(keys::Enter);
    readAnswerDigit();
    ASSERT_EQ(seen.size(), 4u);
    const std::string_view box = " ･--"_sj, cleared = "　　"_sj;
    EXPECT_EQ(seen[0].tileDisplay, 1);
    EXPECT_EQ(seen[0].boxCorner, box);
    EXPECT_EQ(seen[1].tileDisplay, 0);
    EXPECT_EQ(seen[1].boxCorner, cleared);
    EXPECT_EQ(seen[2].tileDisplay, 1);
    EXPECT_EQ(seen[2].boxCorner, box);
    EXPECT_EQ(seen[3].tileDisplay, 0);
    EXPECT_EQ(seen[3].boxCorner, cleared);
    EXPECT_EQ(gameState.selectedDigit, 3);
    EXPECT_EQ(gameState.abortRequested, 0);
}

// Nonzero counts as on: 7 goes to 0, and the next toggle gives 1, not the old 7.
TEST_F(AnswerInputTest, ToggleTurnsAnyOnValueOff) {
    settings.tileDisplay = 7;
    toggleTileDisplay();
    EXPECT_EQ(settings.tileDisplay, 0);
    toggleTileDisplay();
    EXPECT_EQ(settings.tileDisplay, 1);
}

struct ClickCase {
    int x;
    bool steps;
    int committed;
};

TEST_F(AnswerInputTest, LeftClicksStepDownCommitOrStepUpByTheTwoLimits) {
    withMouse();
    // The pairs 296/297 and 336/337 pin both edges of the band that commits.
    const ClickCase cases[] = {{0, true, 9},    {296, true, 9}, {297, false, 0},
                               {336, false, 0}, {337, true, 1}, {639, true, 1}};
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.x);
        gameState.selectedDigit = 0;
        host.click(c.x);
        // A stepping click leaves the cell waiting, so Enter must finish it. After a committing
        // click that Enter would stay unread and fail scriptDone.
        if (c.steps) host.press(keys::Enter);
        readAnswerDigit();
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(gameState.selectedDigit, c.committed);
        EXPECT_EQ(gameState.chosenDigitText, fullWidthDigit(c.committed));
    }
}

TEST_F(AnswerInputTest, AHeldLeftButtonStepsOnce) {
    withMouse();
    host.mouse(true, false, 400).after(2000).mouse(false, false, 400).press(keys::Enter);
    readAnswerDigit();
    EXPECT_EQ(gameState.selectedDigit, 1);
}

TEST_F(AnswerInputTest, ARightButtonHeldThroughFifteenChecksStopsWithOneBell) {
    withMouse();
    // A release after 1450 ms still commits like a short click and one after 1600 ms stops the
    // game, so the limit lies between them.
    const struct {
        int releaseAfterMs;
        bool stops;
    } cases[] = {{550, false}, {1450, false}, {1600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.releaseAfterMs);
        host = TestHost();
        gameState.abortRequested = 0;
        gameState.selectedDigit = 4;
        host.mouse(false, true, 100).after(c.releaseAfterMs).mouse(false, false, 100);
        readAnswerDigit();
        EXPECT_EQ(gameState.abortRequested, c.stops ? 1 : 0);
        EXPECT_EQ(host.screen.bellCount(), c.stops ? 1u : 0u);
        EXPECT_EQ(gameState.chosenDigitText, c.stops ? std::string_view() : fullWidthDigit(4));
        // Without this reset the text from a committed digit would linger, and the stop case could
        // not show that nothing was committed.
        gameState.chosenDigitText = {};
    }
}

}  // namespace
}  // namespace daxo
