#include "record/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace daxo {
namespace {

GameRecord game(int digits, const std::string& date, std::optional<int> seconds, int wrong = 0) {
    GameRecord r;
    r.date = date;
    r.time = "12:00:00";
    r.digits = digits;
    r.problem = std::string(static_cast<std::size_t>(digits), '1');
    r.seconds = seconds;
    r.wrong = wrong;
    r.result = seconds ? (wrong == 0 ? "perfect" : "done") : "stopped";
    return r;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(Progress, EachDigitCountHasItsBestItsRecentMedianAndItsMistakes) {
    GameLog log;
    // Twelve games of 5 digits: the median takes the last ten only (not 90 and 80).
    const int times[] = {90, 80, 40, 50, 60, 45, 55, 65, 70, 75, 35, 40};
    for (int i = 0; i < 12; ++i)
        log.games.push_back(game(5, "2026-12-" + std::to_string(10 + i), times[i], i % 3 == 0 ? 2 : 0));
    log.games.push_back(
        game(5, "2026-12-30", std::nullopt, 4));  // stopped: no time, its mistakes not counted
    log.games.push_back(game(4, "2026-11-01", 20));
    log.games.push_back(game(4, "2026-11-02", 20));
    log.games.push_back(game(4, "2026-11-03", 30));

    std::vector<DigitProgress> progress = progressOf(log);
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].digits, 4) << "in increasing order of digits";
    EXPECT_EQ(progress[0].best()->date, "2026-11-01") << "the first game that made the best time";
    EXPECT_EQ(progress[0].recentMedian(), 20);
    const DigitProgress& five = progress[1];
    EXPECT_EQ(five.games, 13);
    EXPECT_EQ(five.stopped, 1);
    EXPECT_EQ(five.best()->seconds, 35);
    EXPECT_EQ(five.best()->date, "2026-12-20");
    // The last ten: 40 50 60 45 55 65 70 75 35 40 → sorted, the middle two are 50 and 55.
    EXPECT_EQ(five.recentMedian(), 52.5);
    EXPECT_DOUBLE_EQ(*five.mistakesPerGame(), 8.0 / 12.0);

    GameLog onlyStopped;
    onlyStopped.games.push_back(game(6, "2026-12-01", std::nullopt));
    std::vector<DigitProgress> none = progressOf(onlyStopped);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0].best());
    EXPECT_FALSE(none[0].recentMedian());
    EXPECT_EQ(progressChart(none[0]), "");
    EXPECT_NE(progressTable(none).find("     6      1        1  —"), std::string::npos)
        << progressTable(none);
}

TEST(Progress, TheChartShowsTheLastThirtyGamesAsColumnsWithTheBestMarked) {
    GameLog log;
    // 40 games: the first ten (all slower) fall off the chart; the best, 12 s, is game 35.
    for (int i = 0; i < 40; ++i) log.games.push_back(game(8, "2026-12-01", i == 34 ? 12 : 100 - i));
    DigitProgress p = progressOf(log)[0];
    std::vector<std::string> lines = linesOf(progressChart(p));
    ASSERT_EQ(lines.size(), 1u + ChartRows + 3u);
    EXPECT_EQ(lines[0], "8 digits, the last 30 finished games (seconds; ▲ the best, 12 s)");
    EXPECT_EQ(lines[1].rfind("90 ┤██", 0), 0u)
        << lines[1] << "the top is the slowest charted game, game 11 at 90 s";
    // The bottom row: every game has a full block; the best (12 of 90 s, 8.5 eighths) too.
    const std::string bottom = lines[ChartRows];
    std::size_t blocks = 0;
    for (std::size_t at = 0; (at = bottom.find("█", at)) != std::string::npos; at += 3) ++blocks;
    EXPECT_EQ(blocks, 60u);
    // The second row from the bottom: the best game's column holds less than a full block.
    const std::string second = lines[ChartRows - 1];
    EXPECT_NE(second.find("▁▁"), std::string::npos) << second;
    // The mark stands under the 25th of the 30 columns (game 35).
    const std::string marks = lines[ChartRows + 2];
    EXPECT_EQ(marks, std::string(2 + 2 + 2 * 24, ' ') + "▲");
}

TEST(Progress, ABestTimeOlderThanTheChartIsNamedInsteadOfMarked) {
    GameLog log;
    log.games.push_back(game(6, "2026-10-01", 20));
    for (int i = 0; i < 30; ++i) log.games.push_back(game(6, "2026-12-01", 40 + i % 5));
    std::vector<std::string> lines = linesOf(progressChart(progressOf(log)[0]));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "6 digits, last 30 finished games (seconds; best earlier: 20 s, 2026-10-01)");
    EXPECT_EQ(lines[ChartRows + 2].find("▲"), std::string::npos);
}

TEST(Progress, DayNumbersCountFromNineteenSeventyWithTheTimeAsAFraction) {
    EXPECT_DOUBLE_EQ(dayNumber("1970-01-01", "00:00:00"), 0);
    EXPECT_DOUBLE_EQ(dayNumber("2000-03-01", "12:00:00"), 11017.5);
    EXPECT_DOUBLE_EQ(dayNumber("2026-12-21", "06:00:00"),
                     20808.25);  // as date -u -d 2026-12-21 +%s, over 86400
}

}  // namespace
}  // namespace daxo
