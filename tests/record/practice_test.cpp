/*
 * Checks that weights worked out from a player's recorded sums change which digits later problems
 * bring. A built log goes through factsOf and practiceWeights to give one weight per sum,
 * setPracticeWeights hands these to the generator, and slowSumsIn counts the effect in the rows it
 * makes. The seed, the digit history and the weights in force are shared state, so each count
 * starts from the same seed and the weights are taken out again before the plain count is
 * repeated.
 */
#include "record/practice.h"

#include "board/problem.h"
#include "platform/platform.h"
#include "record/facts.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/game_run.h"

namespace daxo {
namespace {

// Each code is ten times the left digit plus the right one, so 78 and 87 are separate sums, and 57
// says nothing about 75.
constexpr int Slow[] = {78, 69, 96, 87, 57};  // 7＋8, 6＋9, 9＋6, 8＋7, 5＋7

// A log of one player who answered every sum five times in about 0.8 s, and
// the five sums of Slow in about 3 s.
CellLog logWithFiveSlowSums(const std::string& player) {
    CellLog log;
    for (int sum = 0; sum < 100; ++sum)
        for (int n = 0; n < 5; ++n) {
            const bool slow = std::find(std::begin(Slow), std::end(Slow), sum) != std::end(Slow);
            // Sum 78 gives left 7, right 8 and answer 5, the ones digit of 15, with times from
            // 3000 to 3148 ms. The odd step of 37 makes the five times alternate between even and
            // odd.
            CellRecord c{"2026-12-20",
                         "10:00:00",
                         player,
                         8,
                         "12345678",
                         2,
                         1,
                         sum / 10,
                         sum % 10,
                         (sum / 10 + sum % 10) % 10,
                         1,
                         (slow ? 3000 : 800) + 37 * n};
            log.cells.push_back(c);
        }
    return log;
}

// How often the slow sums stand in the triangles of `rows` problems of 8
// digits from the same seed, by the test's own arithmetic.
int slowSumsIn(int rows) {
    // Seed and history both go back to a fixed start, otherwise two calls would differ even with
    // the same weights.
    randomSeed = 4321;
    digitHistory = {};
    settings.digitCount = 8;
    int count = 0;
    for (int r = 0; r < rows; ++r) {
        generateProblem();
        Digits above(problemDigits.begin() + 1, problemDigits.begin() + 9);
        for (const Digits& below : rowsBelow(above)) {
            for (std::size_t i = 0; i + 1 < above.size(); ++i)
                count += static_cast<int>(
                    std::count(std::begin(Slow), std::end(Slow), above[i] * 10 + above[i + 1]));
            above = below;
        }
    }
    return count;
}

class PracticeTest : public GameTest {};

TEST_F(PracticeTest, RowsBringBackTheSlowSumsAtLeastTwiceAsOften) {
    const int plain = slowSumsIn(1000);
    const SumWeights weights = practiceWeights(factsOf(logWithFiveSlowSums("").cells));
    setPracticeWeights(&weights);
    const int practice = slowSumsIn(1000);
    setPracticeWeights(nullptr);
    // With a plain count of 0 the comparison below would hold for any result.
    EXPECT_GT(plain, 0);
    EXPECT_GE(practice, 2 * plain) << "plain " << plain << ", practice " << practice;
    EXPECT_EQ(slowSumsIn(1000), plain) << "without practice the rows are the plain ones again";
}

TEST_F(PracticeTest, SumsWithTooFewAnswersOrOftenRetriedAreAskedAndQuickOnesAreNot) {
    CellLog log = logWithFiveSlowSums("");
    // Even times are those of n = 0, 2 and 4, so 1＋2 keeps two answers, 837 and 911 ms.
    std::erase_if(log.cells,
                  [](const CellRecord& c) { return c.left == 1 && c.right == 2 && c.ms % 2 == 0; });
    for (CellRecord& c : log.cells)
        if (c.left == 3 && c.right == 4 && c.ms % 2 == 1) c.tries = 2;
    const SumWeights w = practiceWeights(factsOf(log.cells));
    EXPECT_EQ(w[12], 1.0f) << "two answers are too few";
    EXPECT_EQ(w[34], 1.0f) << "two of five retried";
    EXPECT_EQ(w[78], 1.0f) << "slow";
    EXPECT_EQ(w[11], 0.0f) << "the player's usual speed";
    EXPECT_EQ(practiceWeights(FactMap{})[0], 1.0f) << "no data at all";
}

TEST_F(PracticeTest, OnlyThePlayersOwnCellsSinceTheDateCount) {
    CellLog log = logWithFiveSlowSums("Anna");
    CellLog other = logWithFiveSlowSums("Ben");
    other.cells[0].date = "2026-12-25";
    log.cells.insert(log.cells.end(), other.cells.begin(), other.cells.end());
    EXPECT_EQ(cellsOf(log, "Anna").size(), 500u);
    EXPECT_EQ(cellsOf(log, "Ben", "2026-12-21").size(), 1u);
    EXPECT_TRUE(cellsOf(log, "").empty());
}

}  // namespace
}  // namespace daxo
