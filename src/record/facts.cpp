/*
 * Groups cell records by sum and turns the groups into a text map, CSV, HTML and practice weights.
 * factsOf builds the FactMap the others read; bandsOf derives two limits from its medians, and
 * Bands::of places a sum against them. The text and HTML maps both use these bands, slowestSums
 * and sumLine, so they agree on colours, order and wording. Medians are worked out from the stored
 * times at each call, and nothing is kept between calls.
 */
#include "record/facts.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace daxo {

namespace {

// Sorts its own copy, so the caller's order stays. The list must not be empty, as n / 2 - 1 would
// wrap around. An even count takes the mean of the middle two, cut to whole milliseconds: 1200 and
// 1301 give 1250.
long long medianOf(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr const char* Reset = "\x1b[0m";

// A dim band keeps its background and adds the faint attribute; Band::None is faint text without a
// background, whatever dim says.
const char* colourOf(Band band, bool dim) {
    switch (band) {
        case Band::Quick:
            return dim ? "\x1b[2;30;42m" : "\x1b[30;42m";
        case Band::Middle:
            return dim ? "\x1b[2;30;43m" : "\x1b[30;43m";
        case Band::Slow:
            return dim ? "\x1b[2;97;41m" : "\x1b[97;41m";
        case Band::None:
            break;
    }
    return "\x1b[2m";
}

// The cell of a sum: its median in four columns and the retry mark, five columns in all.
std::string cellText(const SumFacts& s) {
    const auto median = s.medianMs();
    if (!median) return "   - ";
    // Tenths are kept while they fit in four columns: 2350 ms becomes 2.4. A longer text falls
    // back to whole seconds, so 123456 ms becomes 123, and from 1000 seconds on the cell shows
    // 999+.
    std::string seconds = *median >= 1000000 ? std::string("999+") : tenthsOfSeconds(*median);
    if (seconds.size() > 4) seconds = std::to_string(*median / 1000);
    return std::string(4 - std::min<std::size_t>(4, seconds.size()), ' ') + seconds +
           (s.oftenRetried() ? '*' : ' ');
}

std::string painted(const std::string& text, Band band, bool dim, bool colour) {
    return colour ? colourOf(band, dim) + text + Reset : text;
}

}  // namespace

std::optional<long long> SumFacts::medianMs() const {
    if (ms.empty()) return std::nullopt;
    return medianOf(ms);
}

FactMap factsOf(const std::vector<CellRecord>& cells) {
    FactMap map;
    for (const CellRecord& c : cells) {
        // Both digits must be 0 to 9, as parseCellLine ensures for lines of the file; otherwise
        // the index would hit another sum or leave the array. 7 and 8 give index 78.
        SumFacts& s = map.sums[static_cast<std::size_t>(c.left * 10 + c.right)];
        ++s.answers;
        // A cell left unsolved counts as retried even after a single commit.
        if (c.tries > 1 || !c.answer) ++s.retried;
        s.ms.push_back(c.ms);
    }
    return map;
}

Band Bands::of(const SumFacts& sum) const {
    const auto median = sum.medianMs();
    if (!any || !median) return Band::None;
    // A median equal to a limit belongs to the quicker band.
    return *median <= quickUpTo ? Band::Quick : *median <= middleUpTo ? Band::Middle : Band::Slow;
}

Bands bandsOf(const FactMap& map) {
    std::vector<long long> medians;
    for (const SumFacts& s : map.sums)
        if (s.answers >= FewestAnswers) medians.push_back(*s.medianMs());
    // When no sum has enough answers yet, all answered sums are used, so a short log still gets
    // bands.
    if (medians.empty())
        for (const SumFacts& s : map.sums)
            if (s.answers > 0) medians.push_back(*s.medianMs());
    Bands bands;
    if (medians.empty()) return bands;
    std::sort(medians.begin(), medians.end());
    const std::size_t n = medians.size();
    bands.any = true;
    // These are the last entries of the first and second thirds. With 9 medians the indexes are 2
    // and 5, which puts three in each band when all differ; with a single median both are 0.
    bands.quickUpTo = medians[(n - 1) / 3];
    bands.middleUpTo = medians[(2 * n - 1) / 3];
    return bands;
}

std::vector<int> slowestSums(const FactMap& map, std::size_t n) {
    std::vector<int> sums;
    for (int i = 0; i < 100; ++i)
        if (map.sums[static_cast<std::size_t>(i)].answers > 0) sums.push_back(i);
    // Sums with no answers were left out above, so the medians can be dereferenced. Equal median
    // and equal answer count keep the order of the index, which makes the result repeatable.
    std::stable_sort(sums.begin(), sums.end(), [&](int a, int b) {
        const SumFacts &x = map.sums[static_cast<std::size_t>(a)], &y = map.sums[static_cast<std::size_t>(b)];
        if (*x.medianMs() != *y.medianMs()) return *x.medianMs() > *y.medianMs();
        return x.answers > y.answers;
    });
    if (sums.size() > n) sums.resize(n);
    return sums;
}

// The 50 is added before the split so that a carry reaches the seconds: 1960 ms becomes 2010 and
// prints 2.0. Negative times are not catered for.
std::string tenthsOfSeconds(long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld", (ms + 50) / 1000, (ms + 50) / 100 % 10);
    return text;
}

std::string sumLine(int sum, const SumFacts& facts, const Wording& words) {
    return say(
        words.tr("%s＋%s　%s s　%s/%s retried"),
        {std::to_string(sum / 10), std::to_string(sum % 10), tenthsOfSeconds(facts.medianMs().value_or(0)),
         std::to_string(facts.retried), std::to_string(facts.answers)});
}

// All hundred sums get a line; one without answers has an empty median field, which keeps it apart
// from a median of 0.
std::string factsCsv(const FactMap& map) {
    std::string out = "left,right,answers,median_ms,retried\n";
    for (int i = 0; i < 100; ++i) {
        const SumFacts& s = map.sums[static_cast<std::size_t>(i)];
        const auto median = s.medianMs();
        out += std::to_string(i / 10) + ',' + std::to_string(i % 10) + ',' + std::to_string(s.answers) + ',' +
               (median ? std::to_string(*median) : std::string()) + ',' + std::to_string(s.retried) + '\n';
    }
    return out;
}

std::string factsMapText(const FactMap& map, bool colour, const Wording& words) {
    const Bands bands = bandsOf(map);
    int answers = 0;
    for (const SumFacts& s : map.sums) answers += s.answers;
    std::string out = say(words.trn("Seconds to the first answer of each sum, the median of %s answer",
                                    "Seconds to the first answer of each sum, the median of %s answers",
                                    static_cast<unsigned long>(answers)),
                          {std::to_string(answers)}) +
                      "\n" + words.tr("(the left digit down, the right one across)") + "\n\n  +  ";
    // Each column is six wide, a space and the five of cellText, after a margin of five. The
    // escape codes from painted take no room on the screen.
    for (int right = 0; right <= 9; ++right) out += "    " + std::to_string(right) + ' ';
    out += '\n';
    for (int left = 0; left <= 9; ++left) {
        out += "  " + std::to_string(left) + "  ";
        for (int right = 0; right <= 9; ++right) {
            const SumFacts& s = map.at(left, right);
            out += ' ' + painted(cellText(s), bands.of(s), s.answers < FewestAnswers, colour);
        }
        out += '\n';
    }
    out += '\n';
    if (bands.any) {
        out += "  " + painted(" " + std::string(words.tr("quick")) + " ", Band::Quick, false, colour) + " " +
               say(words.tr("to %s s"), {tenthsOfSeconds(bands.quickUpTo)}) + "  " +
               painted(" " + std::string(words.tr("middle")) + " ", Band::Middle, false, colour) + " " +
               say(words.tr("to %s s"), {tenthsOfSeconds(bands.middleUpTo)}) + "  " +
               painted(" " + std::string(words.tr("slow")) + " ", Band::Slow, false, colour) + " " +
               words.tr("above: the player's own thirds") + "\n";
    }
    // Dimming is explained only with colour, because painted returns the bare text without it.
    out +=
        "  " +
        std::string(
            colour ? words.tr("* a third or more needed a second try   - no answer yet   dim: fewer than 3")
                   : words.tr("* a third or more needed a second try   - no answer yet")) +
        "\n";
    const std::vector<int> slowest = slowestSums(map, 10);
    if (!slowest.empty()) {
        out += "\n" + std::string(words.trn("The slowest sum:", "The slowest sums:", slowest.size())) + "\n";
        for (int sum : slowest)
            out += "  " + sumLine(sum, map.sums[static_cast<std::size_t>(sum)], words) + '\n';
    }
    return out;
}
std::string factsHtml(const FactMap& map, const Wording& words) {
    const std::vector<int> slowest = slowestSums(map, 10);
    // No slowest sum means no sum has an answer, so the empty result comes before any markup is
    // built.
    if (slowest.empty()) return {};
    // Indexed by the value of Band, so the order must follow the enum.
    static constexpr const char* BandClass[] = {"", "quick", "middle", "slow"};
    const Bands bands = bandsOf(map);
    std::string out = "<table><tr><th>+</th>";
    for (int right = 0; right <= 9; ++right) out += "<th>" + std::to_string(right) + "</th>";
    out += "</tr>";
    for (int left = 0; left <= 9; ++left) {
        out += "<tr><th>" + std::to_string(left) + "</th>";
        for (int right = 0; right <= 9; ++right) {
            const SumFacts& s = map.at(left, right);
            std::string classes = BandClass[static_cast<int>(bands.of(s))];
            if (s.answers < FewestAnswers) classes += classes.empty() ? "dim" : " dim";
            const auto median = s.medianMs();
            out += "<td" + (classes.empty() ? std::string() : " class=\"" + classes + "\"") + ">" +
                   (median ? tenthsOfSeconds(*median) + (s.oftenRetried() ? "*" : "") : std::string("-")) +
                   "</td>";
        }
        out += "</tr>";
    }
    out += "</table><ol>";
    for (int sum : slowest)
        out += "<li>" + sumLine(sum, map.sums[static_cast<std::size_t>(sum)], words) + "</li>";
    return out + "</ol>";
}

std::array<float, 100> practiceWeights(const FactMap& map) {
    std::vector<long long> medians;
    for (const SumFacts& s : map.sums)
        if (s.answers >= FewestAnswers) medians.push_back(*s.medianMs());
    // With no sum of enough answers this is 0, and the check on usual below then gives every sum
    // weight 1 and keeps the division from a zero divisor.
    const long long usual = medians.empty() ? 0 : medianOf(medians);
    std::array<float, 100> weights{};
    for (std::size_t i = 0; i < 100; ++i) {
        const SumFacts& s = map.sums[i];
        if (s.answers < FewestAnswers || s.oftenRetried() || usual <= 0) {
            weights[i] = 1;
            continue;
        }
        // With a usual time of 2000 ms, a median of 3000 gives 0.5; 5000 gives 1.5, clamped to 1,
        // and 1500 gives -0.25, clamped to 0.
        const double slower = static_cast<double>(*s.medianMs()) / static_cast<double>(usual) - 1;
        weights[i] = static_cast<float>(std::clamp(slower, 0.0, 1.0));
    }
    return weights;
}

}  // namespace daxo
