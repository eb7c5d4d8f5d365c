// What DAXO_CELLS.CSV says about the hundred one-digit sums: for each sum
// (the left digit above a cell and the right one) how many answers, the
// median time to the first commit and how many needed a second try; the map
// of them in three bands of the player's own speed, the slowest sums, and the
// weights practice rows are chosen by.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/wording.h"
#include "record/cell_log.h"

namespace daxo {

// Fewer answers than this are too few to say much: dim on the map, asked in practice.
inline constexpr int FewestAnswers = 3;

struct SumFacts {
    int answers = 0;
    int retried = 0;            // answers that needed a second try (or were left unsolved)
    std::vector<long long> ms;  // to the first commit, one an answer
    std::optional<long long> medianMs() const;
    // A third or more of the answers needed a second try.
    bool oftenRetried() const { return answers > 0 && retried * 3 >= answers; }
};

struct FactMap {
    std::array<SumFacts, 100> sums;  // left * 10 + right
    const SumFacts& at(int left, int right) const {
        return sums[static_cast<std::size_t>(left * 10 + right)];
    }
};
FactMap factsOf(const std::vector<CellRecord>& cells);

enum class Band { None, Quick, Middle, Slow };
// The three bands: the thirds of the medians of the sums with enough answers.
struct Bands {
    bool any = false;
    long long quickUpTo = 0, middleUpTo = 0;
    Band of(const SumFacts& sum) const;
};
Bands bandsOf(const FactMap& map);

// The sums with answers, slowest first (by median; more answers first among equals), at most n.
std::vector<int> slowestSums(const FactMap& map, std::size_t n);
// "7＋8　2.4 s　3/10 retried", in Japanese "7＋8　2.4 秒　3/10 まちがい" (UTF-8).
std::string sumLine(int sum, const SumFacts& facts, const Wording& words = {});
// Seconds with one decimal.
std::string tenthsOfSeconds(long long ms);

// The header and one line a sum, left,right,answers,median_ms,retried.
std::string factsCsv(const FactMap& map);
// The 10 × 10 map, its legend and the ten slowest sums, within 80 columns
// (UTF-8); the bands in colours (ANSI) when colour, else unmarked.
std::string factsMapText(const FactMap& map, bool colour, const Wording& words = {});

// The map as an HTML table (classes quick, middle, slow, dim; a retried
// cell's number marked with *) and the ten slowest sums as a list, for the
// web page's panel.  Empty without an answer.
std::string factsHtml(const FactMap& map, const Wording& words = {});

// How much practice should ask each sum: 1 for one with too few answers or
// often retried, else how much slower than the player's usual (the median of
// the sums' medians) it is: 0 at the usual speed or quicker, 1 at twice it or slower.
std::array<float, 100> practiceWeights(const FactMap& map);

}  // namespace daxo
