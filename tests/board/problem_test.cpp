/*
 * Checks the digits a problem gets, whether drawn from randomSeed or typed at the prompt. The
 * state is shared and global: a test sets the seed and settings.digitCount, calls generateProblem
 * or enterProblem, then reads problemDigits and currentRow back through two helpers. Typed keys
 * are queued on the host before enterProblem runs, since the call reads them as it goes.
 * FromSeed900429 is one continuous sequence, so it serves both for consecutive problems and for
 * the random fallback of the prompt.
 */
#include "board/problem.h"

#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/game_run.h"

namespace daxo {
namespace {

// What the generator gives from the seed 900429 (the seed of a start at hh:00:00).
const Digits FromSeed900429{9, 4, 3, 9, 1, 8, 3, 9, 1, 7};

// Both rows keep their digits from element 1, so problemOf(4) copies elements 1 to 4 and element 0
// is left out.
Digits problemOf(int n) { return Digits(problemDigits.begin() + 1, problemDigits.begin() + 1 + n); }
Digits currentDigits(int n) { return Digits(currentRow.begin() + 1, currentRow.begin() + 1 + n); }

class ProblemTest : public GameTest {};

TEST_F(ProblemTest, TheSeedOfTheHourGivesKnownDigitsAcrossTwoProblems) {
    randomSeed = 900429;
    settings.digitCount = 4;
    // A marker just behind the four digits in use. The seed's fifth digit is 1, so a fifth digit
    // written to either row would replace the 7.
    problemDigits[5] = currentRow[5] = 7;
    generateProblem();
    EXPECT_EQ(problemOf(4), Digits(FromSeed900429.begin(), FromSeed900429.begin() + 4));
    EXPECT_EQ(currentDigits(4), problemOf(4));
    EXPECT_EQ(problemDigits[5], 7);
    EXPECT_EQ(currentRow[5], 7);
    // The seed is not set again, so this call has to carry on in the sequence with 1, 8, 3, 9
    // instead of repeating 9, 4, 3, 9.
    generateProblem();
    EXPECT_EQ(problemOf(4), Digits(FromSeed900429.begin() + 4, FromSeed900429.begin() + 8));
}

TEST_F(ProblemTest, AGameStartedOnTheHourShowsTheSeedsProblem) {
    configure({});
    playFromMenu([this](const Digits&) {
        host.press(keys::Esc);
        leave();
    });
    // Nothing in this test sets randomSeed, so the known digits can only match if starting the
    // game leads to that seed.
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(problem, Digits(FromSeed900429.begin(), FromSeed900429.begin() + 4));
}

TEST_F(ProblemTest, NoDigitEqualsEitherOfTheTwoBeforeItEvenAcrossProblems) {
    Digits all;
    for (std::int32_t seed : {900429, 903474, 906388, 123}) {
        randomSeed = seed;
        for (int problemNumber = 0; problemNumber < 60; ++problemNumber) {
            // Long and short problems alternate, so the joins between problems are checked after
            // both lengths. The digits gather in one list that is not cleared for a new seed,
            // which puts the joins between seeds under the same rule.
            settings.digitCount = static_cast<std::uint16_t>(problemNumber % 2 == 0 ? 19 : 4);
            generateProblem();
            const Digits row = problemOf(settings.digitCount);
            all.insert(all.end(), row.begin(), row.end());
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_GE(all[i], 1) << i;
        ASSERT_LE(all[i], 9) << i;
        if (i >= 1) { ASSERT_NE(all[i], all[i - 1]) << i; }
        if (i >= 2) { ASSERT_NE(all[i], all[i - 2]) << i; }
    }
}

struct EntryCase {
    const char* name;
    int digitCount;
    std::vector<std::string_view> keys;
    Digits typed;  // empty: the random problem of the unchanged length
    // The number of digits typed if they were accepted, otherwise digitCount unchanged.
    int countAfter;
};

class EnterProblemTest : public DaxoTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EnterProblemTest, TypedDigitsBecomeTheProblemOrARandomOneFillsIn) {
    const EntryCase& c = GetParam();
    settings.digitCount = static_cast<std::uint16_t>(c.digitCount);
    randomSeed = 900429;
    for (std::string_view key : c.keys) host.press(key);
    enterProblem(showDigitCount);
    // Keys that are ignored must still be consumed, such as the 5 and 6 typed after a limit of
    // four digits.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(settings.digitCount, c.countAfter);
    // The fallback is cut from the ten known digits, so a case with an empty typed can't have a
    // countAfter above 10.
    const Digits expected =
        c.typed.empty() ? Digits(FromSeed900429.begin(), FromSeed900429.begin() + c.countAfter) : c.typed;
    EXPECT_EQ(problemOf(c.countAfter), expected);
    EXPECT_EQ(currentDigits(c.countAfter), expected);
    EXPECT_EQ(host.screen.text(15, 11, 60), std::string(60, ' '));
    EXPECT_EQ(host.screen.text(17, 25, 40), std::string(40, ' '));
}

// Four digits are enough and three are not. The limit counts bytes, and a full-width digit takes
// two: a count of 8 has room for all of ０９８７, a count of 4 only for two digits, which then fall
// back to the random problem. Typed digits may be zero or equal to their neighbours, unlike
// generated ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterProblemTest,
    ::testing::Values(
        EntryCase{
            "SevenOfTen", 10, {"1", "2", "3", "4", "5", "6", "7", keys::Enter}, {1, 2, 3, 4, 5, 6, 7}, 7},
        EntryCase{"ALetterLeavesThree", 10, {"1", "2", "a", "3", keys::Enter}, {}, 10},
        EntryCase{"FullWidthDigits", 8, {"０"_sj, "９"_sj, "８"_sj, "７"_sj, keys::Enter}, {0, 9, 8, 7}, 4},
        EntryCase{"OnlyTwoFullWidthFitInFour", 4, {"０"_sj, "９"_sj, "８"_sj, "７"_sj, keys::Enter}, {}, 4},
        EntryCase{"ZerosAndEqualNeighbours", 10, {"1", "1", "0", "0", keys::Enter}, {1, 1, 0, 0}, 4},
        EntryCase{"NoMoreThanTheCount", 4, {"1", "2", "3", "4", "5", "6", keys::Enter}, {1, 2, 3, 4}, 4},
        EntryCase{"Esc", 10, {"1", "2", "3", "4", keys::Esc}, {}, 10}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProblemTest, ThePromptShowsTheCountAndAGuideOfTheRightLength) {
    settings.digitCount = 25;
    settings.reverseColourMode = 1;
    VirtualConsole asked;
    // The snapshot is requested before the keys are queued, so it shows the untouched guide with
    // the cursor on its first column. Afterwards the prompt is gone from host.screen.
    capture(asked);
    host.type("98765").press(keys::Enter);
    enterProblem(showDigitCount);
    EXPECT_EQ(utf8(asked, 15, 11, 59), "● 問題にする数列を入れて下さい。（２５桁までの半角数字）●");
    EXPECT_EQ(asked.cell(15, 11).attributes, attributesOf(Style::Cyan));
    // Column 46 is where the count begins: from 11, "● " takes 3 columns, the fifteen characters
    // up to 。 take 30 and （ takes 2.
    EXPECT_EQ(asked.cell(15, 46).attributes, attributesOf(Style::BrightCyan));
    EXPECT_EQ(utf8(asked, 17, 25, 2), "【");
    EXPECT_EQ(asked.text(17, 27, 25),
              "\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5\xA5::::;;");
    EXPECT_EQ(asked.cell(17, 27).attributes, attributesOf(Style::OnMagenta));
    // The guide is as long as the count, so the closing bracket stands at 27 + 25.
    EXPECT_EQ(utf8(asked, 17, 52, 2), "】");
    EXPECT_EQ(asked.cell(17, 52).attributes, attributesOf(Style::Green));
    EXPECT_EQ(asked.cursorRow(), 17);
    EXPECT_EQ(asked.cursorColumn(), 27);
    EXPECT_EQ(settings.digitCount, 5);
    EXPECT_EQ(problemOf(5), (Digits{9, 8, 7, 6, 5}));
}

}  // namespace
}  // namespace daxo
