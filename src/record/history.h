// What the game log says about a player's progress: for each digit count the
// games, the best time, the median of the last ten and the mistakes, and the
// times of the last games drawn with block characters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record/game_log.h"

namespace daxo {

struct TimedGame {
    std::string date, time;
    int seconds = 0;
};

struct DigitProgress {
    int digits = 0;
    int games = 0;  // every game, stopped ones too
    int stopped = 0;
    int wrong = 0;                    // the mistakes of the finished games
    std::vector<TimedGame> finished;  // in the order played
    // The best time and the first game that made it; none without a finished game.
    std::optional<TimedGame> best() const;
    // The median of the times of the last ten finished games.
    std::optional<double> recentMedian() const;
    // Mistakes per finished game.
    std::optional<double> mistakesPerGame() const;
};

// One entry per digit count played, in increasing order of digits.
std::vector<DigitProgress> progressOf(const GameLog& log);

inline constexpr int RecentForMedian = 10;
inline constexpr int ChartedGames = 30;
inline constexpr int ChartRows = 8;

// The table, one line per digit count (UTF-8).
std::string progressTable(const std::vector<DigitProgress>& progress);
// The times of the last 30 finished games as columns of block characters,
// ChartRows high, the axis labelled in seconds and dates, the best time marked
// under its column (UTF-8).  Empty without a finished game.
std::string progressChart(const DigitProgress& progress);

// Days since 1970-01-01 of a date written YYYY-MM-DD, with the time of day
// HH:MM:SS as a fraction.
double dayNumber(const std::string& date, const std::string& time);

}  // namespace daxo
