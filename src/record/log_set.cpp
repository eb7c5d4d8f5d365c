/*
 * Orders the records of a log set by date and writes a one-line summary for each player.
 * playersTable first splits both logs by player name, then runs each player's share through
 * progressOf for the best times and factsOf for the slow sums. It does not need putInDateOrder to
 * have run.
 */
#include "record/log_set.h"

#include <algorithm>
#include <map>

#include "record/facts.h"
#include "record/history.h"

namespace daxo {

namespace {

template <class Line>
bool before(const Line& a, const Line& b) {
    // Comparing as text gives the order in time because the dates and times have fixed widths with
    // the largest unit first.
    return std::tie(a.date, a.time) < std::tie(b.date, b.time);
}

}  // namespace

void putInDateOrder(LogSet& set) {
    std::stable_sort(set.games.games.begin(), set.games.games.end(), before<GameRecord>);
    std::stable_sort(set.cells.cells.begin(), set.cells.cells.end(), before<CellRecord>);
}

std::string playersTable(const LogSet& set, const Wording& words) {
    std::map<std::string, LogSet> byPlayer;
    for (const GameRecord& g : set.games.games) byPlayer[g.player].games.games.push_back(g);
    // A player found only in the cell log gets an entry too, and is listed with 0 games.
    for (const CellRecord& c : set.cells.cells) byPlayer[c.player].cells.cells.push_back(c);
    std::string out;
    for (const auto& [name, own] : byPlayer) {
        out += (name.empty() ? std::string(words.tr("(no name)")) : name) + ": " +
               say(words.trn("%s game", "%s games", own.games.games.size()),
                   {std::to_string(own.games.games.size())});
        std::string last;
        for (const GameRecord& g : own.games.games) last = std::max(last, g.date);
        for (const CellRecord& c : own.cells.cells) last = std::max(last, c.date);
        if (!last.empty()) out += say(words.tr(", last %s"), {last});
        std::string best;
        // A digit count with only stopped games has no best and is left out.
        for (const DigitProgress& p : progressOf(own.games))
            if (auto b = p.best())
                best +=
                    (best.empty() ? "" : ", ") +
                    say(words.tr("%s digits %s s"), {std::to_string(p.digits), std::to_string(b->seconds)});
        if (!best.empty()) out += say(words.tr("; best %s"), {best});
        const FactMap facts = factsOf(own.cells.cells);
        std::string slow;
        // A sum's index holds its two digits as tens and units, so 78 is shown as 7＋8. Reading the
        // median directly relies on slowestSums returning only sums that have one.
        for (int sum : slowestSums(facts, 3))
            slow += (slow.empty() ? "" : ", ") +
                    say(words.tr("%s＋%s %s s"),
                        {std::to_string(sum / 10), std::to_string(sum % 10),
                         tenthsOfSeconds(*facts.sums[static_cast<std::size_t>(sum)].medianMs())});
        if (!slow.empty()) out += say(words.tr("; slowest %s"), {slow});
        out += '\n';
    }
    return out;
}

}  // namespace daxo
