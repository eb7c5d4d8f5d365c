/*
 * Condenses game records into statistics per digit count and renders them as text.
 * ProgressTally::add updates the counters, the fastest game and a bounded heap of the latest
 * finished games, so records may arrive in any order; progress() hands out sorted copies.
 * progressTable and progressChart work from those results alone and have to cope with a digit
 * count whose games were all stopped. Dates are compared as numbers, which daysFromCivil computes.
 */
#include "record/history.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace daxo {

namespace {

std::string formatted(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Whole seconds, or with one decimal when the value is not whole.
std::string secondsText(double s, const Wording& words) {
    // A median of whole seconds is whole or ends in a half, so one decimal loses nothing: 42
    // prints as "42", 42.5 as "42.5".
    const std::string number =
        s == static_cast<double>(static_cast<long long>(s)) ? formatted("%.0f", s) : formatted("%.1f", s);
    return say(words.tr("%s s"), {number});
}

std::string padded(std::string text, std::size_t width, bool right = false) {
    const std::size_t columns = columnsOf(text);
    // Text wider than its field is returned uncut; it pushes the rest of its line to the right.
    if (columns >= width) return text;
    std::string pad(width - columns, ' ');
    return right ? pad + text : text + pad;
}

// The number of the digits at `at` of a date or time the log's reader has checked.
int toInt(const std::string& s, std::size_t at, std::size_t length) {
    int n = 0;
    for (std::size_t i = at; i < at + length && i < s.size(); ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// Days from 1970-01-01 of a civil date (the proleptic Gregorian calendar).
long long daysFromCivil(long long y, long long m, long long d) {
    // January and February count with the year before, which puts the leap day at the very end of
    // a year. 1970-01-01 becomes year 1969, so era 4, yoe 369, doy 306 and doe 135080; 4 * 146097
    // + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Integer division truncates toward zero, so a negative year is lowered first to fall into the
    // era below.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<double> DigitProgress::recentMedian() const {
    if (finished.empty()) return std::nullopt;
    // finished runs from the earliest game to the latest, so its last n entries are the recent
    // ones; with fewer than RecentForMedian games all of them count.
    const std::size_t n = std::min<std::size_t>(finished.size(), RecentForMedian);
    std::vector<int> times;
    for (std::size_t i = finished.size() - n; i < finished.size(); ++i) times.push_back(finished[i].seconds);
    std::sort(times.begin(), times.end());
    // With ten times the middle pair is times[4] and times[5]; 41 and 44 give 42.5, the 2.0
    // keeping the half.
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

std::optional<double> DigitProgress::mistakesPerGame() const {
    if (finished.empty()) return std::nullopt;
    // Divides by finishedGames, not finished.size(): wrong sums every finished game, while
    // finished stops growing at KeptGames.
    return static_cast<double>(wrong) / static_cast<double>(finishedGames);
}

void ProgressTally::add(const GameRecord& g) {
    Tally& t = byDigits_[g.digits];
    DigitProgress& p = t.progress;
    p.digits = g.digits;
    ++p.games;
    // Numbers every record, stopped ones included, so two games of the same second still have a
    // definite order.
    const long long order = given_++;
    // A record without seconds is a stopped game: it counts in games and stopped, and its mistakes
    // stay out of wrong.
    if (!g.seconds) {
        ++p.stopped;
        return;
    }
    ++p.finishedGames;
    p.wrong += g.wrong;
    const long long when =
        daysFromCivil(toInt(g.date, 0, 4), toInt(g.date, 5, 2), toInt(g.date, 8, 2)) * 86400 +
        toInt(g.time, 0, 2) * 3600 + toInt(g.time, 3, 2) * 60 + toInt(g.time, 6, 2);
    // Only a game that is kept, or the best so far, is copied.
    Kept kept{when, order, {{}, {}, *g.seconds}};
    // On equal times the earlier played game wins, whatever order the records come in: 50 s on 1
    // May replaces 50 s on 3 May.
    const bool best = !t.best || kept.game.seconds < t.best->game.seconds ||
                      (kept.game.seconds == t.best->game.seconds && kept < *t.best);
    const bool full = t.last.size() >= static_cast<std::size_t>(KeptGames);
    // The heap's front is the earliest game kept, so once the heap is full a game before it cannot
    // be among the last KeptGames.
    const bool last = !full || t.last.front() < kept;
    if (!best && !last) return;
    kept.game.date = g.date;
    kept.game.time = g.time;
    // This copy has to come before kept is moved into the heap below.
    if (best) t.best = kept;
    if (!last) return;
    // The heap's top is its earliest game; a later one takes its place.
    auto later = [](const Kept& a, const Kept& b) { return b < a; };
    if (full) {
        // pop_heap moves the earliest game to the back, where it is overwritten; push_heap then
        // restores the heap. The same reversed comparison must be used in all heap calls, or the
        // front is no longer the earliest.
        std::pop_heap(t.last.begin(), t.last.end(), later);
        t.last.back() = std::move(kept);
    } else {
        t.last.push_back(std::move(kept));
    }
    std::push_heap(t.last.begin(), t.last.end(), later);
}

std::vector<DigitProgress> ProgressTally::progress() const {
    std::vector<DigitProgress> progress;
    for (const auto& [digits, t] : byDigits_) {
        DigitProgress p = t.progress;
        std::vector<Kept> last = t.last;
        // A heap is only partly ordered, so a copy is sorted into playing order; the tally itself
        // stays a heap and can take more games.
        std::sort(last.begin(), last.end());
        for (const Kept& k : last) p.finished.push_back(k.game);
        // The best game is stored apart because it may be older than the games still in last.
        if (t.best) p.bestGame = t.best->game;
        progress.push_back(std::move(p));
    }
    return progress;
}

std::vector<DigitProgress> progressOf(const GameLog& log) {
    ProgressTally tally;
    for (const GameRecord& g : log.games) tally.add(g);
    return tally.progress();
}

std::string progressTable(const std::vector<DigitProgress>& progress, const Wording& words) {
    // The columns' widths, in terminal columns, and their headings.
    std::string out = padded(words.tr("digits"), 6) + "  " + padded(words.tr("games"), 5) + "  " +
                      padded(words.tr("stopped"), 7) + "  " + padded(words.tr("best time"), 20) + "  " +
                      padded(words.tr("median of last 10"), 17) + "  " + words.tr("mistakes/game");
    while (out.back() == ' ') out.pop_back();
    out += "\n";
    for (const DigitProgress& p : progress) {
        // The dash stays in every cell that needs a finished game, as when all games of a digit
        // count were stopped.
        std::string best = "—", median = "—", mistakes = "—";
        if (auto b = p.best()) best = padded(secondsText(b->seconds, words), 7) + " " + b->date;
        if (auto m = p.recentMedian()) median = secondsText(*m, words);
        if (auto m = p.mistakesPerGame()) mistakes = formatted("%.1f", *m);
        out += padded(std::to_string(p.digits), 6, true) + "  " + padded(std::to_string(p.games), 5, true) +
               "  " + padded(std::to_string(p.stopped), 7, true) + "  " + padded(best, 20) + "  " +
               padded(median, 17) + "  " + mistakes + "\n";
    }
    return out;
}

std::string progressChart(const DigitProgress& p, const Wording& words) {
    if (p.finished.empty()) return {};
    static constexpr std::array<const char*, 9> Eighths{" ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};
    const std::size_t n = std::min<std::size_t>(p.finished.size(), ChartedGames);
    const std::vector<TimedGame> games(p.finished.end() - static_cast<std::ptrdiff_t>(n), p.finished.end());
    // Starting at 1 keeps the division by top valid when every charted time is 0.
    int top = 1;
    for (const TimedGame& g : games) top = std::max(top, g.seconds);
    // Relies on bestGame being set whenever finished is not empty; add sees to that, as the first
    // finished game is both kept and best.
    const int best = p.best()->seconds;

    // The best time may be older than the charted games; the caption then gives its date, since no
    // column can carry the mark.
    const bool bestCharted =
        std::any_of(games.begin(), games.end(), [best](const TimedGame& g) { return g.seconds == best; });
    std::string out =
        (bestCharted
             ? say(words.trn("%s digits, the last %s finished game (seconds; ▲ the best, %s s)",
                             "%s digits, the last %s finished games (seconds; ▲ the best, %s s)", n),
                   {std::to_string(p.digits), std::to_string(n), std::to_string(best)})
             : say(words.trn("%s digits, last %s finished game (seconds; best earlier: %s s, %s)",
                             "%s digits, last %s finished games (seconds; best earlier: %s s, %s)", n),
                   {std::to_string(p.digits), std::to_string(n), std::to_string(best), p.best()->date})) +
        "\n";
    const std::string topLabel = std::to_string(top);
    const std::size_t labelWidth = std::max<std::size_t>(topLabel.size(), 1);
    for (int row = ChartRows; row >= 1; --row) {
        std::string label = row == ChartRows ? topLabel : std::string();
        out += padded(label, labelWidth, true) + (row == ChartRows ? " ┤" : " │");
        // Adding top / 2 rounds to the nearest eighth. With top 80, a time of 33 gives (33 * 64 +
        // 40) / 80 = 26 eighths: rows 1 to 3 are full and row 4 gets 26 - 24 = 2.
        for (const TimedGame& g : games) {
            // The column's height in eighths of a row; a game of any time shows at least one eighth.
            const long long height =
                std::max<long long>(1, (static_cast<long long>(g.seconds) * ChartRows * 8 + top / 2) / top);
            const long long inRow = std::clamp<long long>(height - (row - 1) * 8, 0, 8);
            out += Eighths[static_cast<std::size_t>(inRow)];
            // Drawn twice, making each game two columns wide, in step with the axis and the mark
            // below.
            out += Eighths[static_cast<std::size_t>(inRow)];
        }
        while (out.back() == ' ') out.pop_back();
        out += "\n";
    }
    out += padded("0", labelWidth, true) + " └";
    for (std::size_t i = 0; i < n; ++i) out += "──";
    out += "\n" + std::string(labelWidth + 2, ' ');
    bool marked = false;
    for (const TimedGame& g : games) {
        // Only the leftmost of several columns with the best time is marked.
        const bool mark = !marked && g.seconds == best;
        out += mark ? "▲ " : "  ";
        marked = marked || mark;
    }
    while (out.back() == ' ') out.pop_back();
    out += "\n";
    out += std::string(labelWidth + 2, ' ') + games.front().date;
    if (n > 1 && games.back().date != games.front().date) {
        const std::size_t used = games.front().date.size();
        const std::size_t width = 2 * n;
        // Right-aligns the last date under the last column: 30 games give 60 - 10 - 10 = 40
        // spaces. Up to 10 games leave no gap between the dates, so an ellipsis separates them.
        out += width > used + games.back().date.size()
                   ? std::string(width - used - games.back().date.size(), ' ')
                   : std::string(" … ");
        out += games.back().date;
    }
    out += "\n";
    return out;
}

double dayNumber(const std::string& date, const std::string& time) {
    const long long days = daysFromCivil(toInt(date, 0, 4), toInt(date, 5, 2), toInt(date, 8, 2));
    const int seconds = toInt(time, 0, 2) * 3600 + toInt(time, 3, 2) * 60 + toInt(time, 6, 2);
    // Dividing by a double keeps the fraction: 1970-01-02 at 12:00:00 gives 1.5.
    return static_cast<double>(days) + seconds / 86400.0;
}

}  // namespace daxo
