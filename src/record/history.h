// What the game log says about a player's progress: for each digit count the
// games, the best time, the median of the last ten and the mistakes, and the
// times of the last games drawn with block characters.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/wording.h"
#include "record/game_log.h"

namespace daxo {

struct TimedGame {
    std::string date, time;
    int seconds = 0;
};

// The finished games of a digit count that are kept to be shown: the last ones.
inline constexpr int KeptGames = 200;

struct DigitProgress {
    int digits = 0;
    int games = 0;  // every game, stopped ones too
    int stopped = 0;
    int finishedGames = 0;
    int wrong = 0;                    // the mistakes of the finished games
    std::vector<TimedGame> finished;  // the last KeptGames finished, in the order played
    std::optional<TimedGame> bestGame;
    // The best time and the first game that made it; none without a finished game.
    std::optional<TimedGame> best() const { return bestGame; }
    // The median of the times of the last ten finished games.
    std::optional<double> recentMedian() const;
    // Mistakes per finished game.
    std::optional<double> mistakesPerGame() const;
};

// The progress of the games of a log, taken one at a time in any order: the
// games are in the order of their date and time (those of one second in the
// order given), and per digit count only what is shown is held.
class ProgressTally {
public:
    void add(const GameRecord& game);
    // One entry per digit count played, in increasing order of digits.
    std::vector<DigitProgress> progress() const;

private:
    struct Kept {
        long long when;   // seconds since 1970-01-01 of the game's local date and time
        long long order;  // of the games given
        TimedGame game;
        bool operator<(const Kept& other) const {
            return when != other.when ? when < other.when : order < other.order;
        }
    };
    struct Tally {
        DigitProgress progress;
        std::vector<Kept> last;  // a heap whose top is the earliest game kept
        std::optional<Kept> best;
    };
    std::map<int, Tally> byDigits_;
    long long given_ = 0;
};

// One entry per digit count played, in increasing order of digits.
std::vector<DigitProgress> progressOf(const GameLog& log);

inline constexpr int RecentForMedian = 10;
inline constexpr int ChartedGames = 30;
inline constexpr int ChartRows = 8;

// The table, one line per digit count (UTF-8), within 80 columns in each language.
std::string progressTable(const std::vector<DigitProgress>& progress, const Wording& words = {});
// The times of the last 30 finished games as columns of block characters,
// ChartRows high, the axis labelled in seconds and dates, the best time marked
// under its column (UTF-8).  Empty without a finished game.
std::string progressChart(const DigitProgress& progress, const Wording& words = {});

// Days since 1970-01-01 of a date written YYYY-MM-DD, with the time of day
// HH:MM:SS as a fraction.
double dayNumber(const std::string& date, const std::string& time);

}  // namespace daxo
