// The time practice takes to choose a row: the best of the generator's
// candidates by the weights of a player's sums, beside a plain row drawn by
// the same generator (the reference, measured in the same run).
//
//   daxo_practice_bench
#include <chrono>
#include <cstdio>

#include "board/problem.h"
#include "platform/clock.h"
#include "record/facts.h"
#include "state/settings.h"

namespace {

// Seconds per row over `rows` rows of `digits` digits.
double perRow(int digits, int rows) {
    daxo::randomSeed = 4321;
    daxo::settings.digitCount = static_cast<std::uint16_t>(digits);
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rows; ++r) daxo::generateProblem();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rows;
}

}  // namespace

int main() {
    // A player who answered every sum five times, five sums slow.
    std::vector<daxo::CellRecord> cells;
    for (int sum = 0; sum < 100; ++sum)
        for (int n = 0; n < 5; ++n) {
            daxo::CellRecord c;
            c.left = sum / 10;
            c.right = sum % 10;
            c.answer = (c.left + c.right) % 10;
            c.tries = 1;
            c.ms = (sum % 19 == 0 ? 3000 : 800) + 37 * n;
            cells.push_back(c);
        }
    const daxo::SumWeights weights = daxo::practiceWeights(daxo::factsOf(cells));
    constexpr int Rows = 20000;
    int misses = 0;
    std::printf("Practice rows: the best of %d candidates, %d rows each\n", daxo::PracticeCandidates, Rows);
    for (int digits : {8, 19, 29}) {
        daxo::setPracticeWeights(nullptr);
        const double plain = perRow(digits, Rows);
        daxo::setPracticeWeights(&weights);
        const double practice = perRow(digits, Rows);
        const bool ok = practice < 1e-3;
        misses += ok ? 0 : 1;
        std::printf(
            "  %2d digits: a practice row chosen in %8.2f µs   < 1000 µs  %-4s a plain row %6.2f µs\n",
            digits, practice * 1e6, ok ? "ok" : "MISS", plain * 1e6);
    }
    std::printf(misses == 0 ? "every target met\n" : "%d target(s) missed\n", misses);
    return misses == 0 ? 0 : 1;
}
