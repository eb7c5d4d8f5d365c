// The log as a spreadsheet leaves it, read a piece at a time, and the
// progress of games given in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/game_log.h"
#include "record/history.h"

namespace daxo {
namespace {

struct Read {
    std::vector<GameRecord> games;
    int skipped = 0;
};

// text fed to the reader in pieces of `piece` bytes.
Read readInPieces(const std::string& text, std::size_t piece) {
    Read read;
    // The callback writes into `read` by reference, so `read` is declared first and outlives the
    // reader.
    LogReader reader([&read](GameRecord&& g) { read.games.push_back(std::move(g)); });
    // substr shortens the last piece when fewer than `piece` bytes are left. `piece` must be at
    // least 1, or the loop would not advance.
    for (std::size_t at = 0; at < text.size(); at += piece)
        reader.feed(std::string_view(text).substr(at, piece));
    // The end has to be announced before the skipped lines are counted, since a last line may come
    // without a newline.
    reader.finish();
    read.skipped = reader.skipped();
    return read;
}

TEST(SpreadsheetLog, AByteOrderMarkQuotesSlashedDatesAndAddedColumnsAreRead) {
    const std::string text =
        "\xEF\xBB\xBF\"date\",\"time\",\"digits\",\"problem\",\"seconds\",\"right\",\"wrong\",\"result\","
        "\"note\"\r\n"
        "\"2026/12/01\",\"10:00:00\",\"4\",\"1234\",\"20\",\"6\",\"0\",\"perfect\",\"good, very\"\r\n"
        "2026-12-02,10:00:00,5,12345,30,9,1,done\r\n"     // appended by the game after the spreadsheet saved
        "2026-12-03,10:00:00,5,12345,31,9,1,done,,\r\n";  // more fields than the header names
    // Single bytes split the byte order mark, the quotes and each \r\n between two calls, and
    // pieces of 7 cut the lines at shifting places. The result has to be the same as for the whole
    // text at once.
    for (std::size_t piece : {text.size(), std::size_t{1}, std::size_t{7}}) {
        SCOPED_TRACE(piece);
        Read read = readInPieces(text, piece);
        // The header names nine columns. The line with eight fields is still read, as its note is
        // merely absent, while the one with ten is skipped.
        EXPECT_EQ(read.skipped, 1);
        ASSERT_EQ(read.games.size(), 2u);
        // The slashes of the date have become hyphens, and the comma inside the quoted note has
        // not split the field.
        EXPECT_EQ(read.games[0], (GameRecord{"2026-12-01", "10:00:00", 4, "1234", 20, 6, 0, "perfect"}));
        EXPECT_EQ(read.games[1].date, "2026-12-02");
    }
    // Columns in another order, as the header names them.
    Read moved = readInPieces(
        "result,date,time,digits,problem,seconds,right,wrong\n"
        "done,2026-12-04,08:00:00,4,4321,25,6,2\n",
        4096);
    ASSERT_EQ(moved.games.size(), 1u);
    EXPECT_EQ(moved.games[0], (GameRecord{"2026-12-04", "08:00:00", 4, "4321", 25, 6, 2, "done"}));
}

TEST(SpreadsheetLog, ADateOrTimeThatIsNotOnTheCalendarIsAnUnreadableLine) {
    // The rest of the line is valid, so the date alone can cause the refusal. 2026 is no leap
    // year, 2100 is none either because it divides by 100 but not by 400, and the last entry mixes
    // both separators.
    for (const char* bad :
         {"2026-13-45", "2026-00-10", "2026-02-29", "2100-02-29", "2026-04-31", "2026/12-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseLogLine(std::string(bad) + ",10:00:00,4,1234,20,6,0,perfect"));
    }
    // Each time is one step past its limit in a single part; 23:59:59 below is the last one
    // accepted.
    for (const char* bad : {"24:00:00", "10:60:00", "10:00:60"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseLogLine(std::string("2026-12-01,") + bad + ",4,1234,20,6,0,perfect"));
    }
    for (const char* good : {"2024-02-29", "2000-02-29", "2026-12-31"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(parseLogLine(std::string(good) + ",23:59:59,4,1234,20,6,0,perfect"));
    }
}

TEST(SpreadsheetLog, ALineLongerThanAnyRecordIsSkippedAsItIsRead) {
    const std::string commas(10 * LongestLogLine, ',');
    // Pieces of 1000 bytes spread a long line over several calls if it exceeds that size. The
    // valid line between the two long ones shows that reading picks up again after the newline.
    Read read = readInPieces("date,time,digits,problem,seconds,right,wrong,result\n" + commas +
                                 "\n2026-12-02,10:00:00,5,12345,30,9,1,done\n" + commas,
                             1000);
    EXPECT_EQ(read.skipped, 2) << "the long line, and the long last line without its end";
    ASSERT_EQ(read.games.size(), 1u);
    EXPECT_EQ(read.games[0].problem, "12345");
}

// The 15 right answers are the sums under six digits, 5 + 4 + 3 + 2 + 1.
GameRecord finished(const std::string& date, const std::string& time, int seconds, int wrong = 0) {
    return {date, time, 6, "123456", seconds, 15, wrong, wrong == 0 ? "perfect" : "done"};
}

TEST(SpreadsheetLog, GamesAreTakenInDateAndTimeOrderWhateverTheOrderOfTheFile) {
    // Two logs merged: the second player's games after the first's.
    const std::vector<GameRecord> merged{
        finished("2026-12-03", "09:00:00", 50), finished("2026-12-05", "09:00:00", 40),
        finished("2026-12-01", "09:00:00", 40), finished("2026-12-04", "17:00:00", 60),
        finished("2026-12-04", "08:00:00", 70),
    };
    ProgressTally tally;
    for (const GameRecord& g : merged) tally.add(g);
    std::vector<DigitProgress> progress = tally.progress();
    ASSERT_EQ(progress.size(), 1u);
    std::vector<std::string> order;
    // December 4 has two games given in the wrong order, so sorting by date alone would not be
    // enough to give the expected list.
    for (const TimedGame& g : progress[0].finished) order.push_back(g.date + " " + g.time);
    EXPECT_EQ(order,
              (std::vector<std::string>{"2026-12-01 09:00:00", "2026-12-03 09:00:00", "2026-12-04 08:00:00",
                                        "2026-12-04 17:00:00", "2026-12-05 09:00:00"}));
    // Two games took 40 s, and the one of December 5 is added first, so a tally that kept the
    // first best it was given would name the wrong day.
    EXPECT_EQ(progress[0].best()->date, "2026-12-01") << "the first game, by date, that made the best time";
}

TEST(SpreadsheetLog, OnlyTheLastGamesAreKeptAndEveryGameIsCounted) {
    ProgressTally tally;
    // Given from the latest to the earliest: 300 days of one game each, 100 s on day n is 400 - n.
    for (int n = 300; n >= 1; --n) {
        // Months of 28 days keep every date on the calendar and in the order of n: n = 28 is
        // 2026-01-28, n = 29 is 2026-02-01 and n = 300 is 2026-11-20.
        const int month = 1 + (n - 1) / 28, day = 1 + (n - 1) % 28;
        const std::string date = "2026-" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "-" +
                                 (day < 10 ? "0" : "") + std::to_string(day);
        // Odd days have one mistake, 150 in 300 games, which gives the 0.5 per game below.
        tally.add(finished(date, "12:00:00", 400 - n, n % 2));
    }
    const DigitProgress p = tally.progress()[0];
    EXPECT_EQ(p.games, 300);
    EXPECT_EQ(p.finishedGames, 300);
    // The games arrive latest first, so the ones dropped are the last added; keeping the most
    // recently added would leave the wrong end.
    ASSERT_EQ(p.finished.size(), static_cast<std::size_t>(KeptGames));
    EXPECT_EQ(p.finished.front().seconds, 400 - 101) << "day 101 is the earliest of the last 200";
    EXPECT_EQ(p.finished.back().seconds, 100);
    EXPECT_EQ(p.best()->seconds, 100);
    EXPECT_DOUBLE_EQ(*p.mistakesPerGame(), 0.5);
    // The last ten days, 291 to 300, took 109 down to 100 s, and the middle two of these are 104
    // and 105.
    EXPECT_EQ(p.recentMedian(), (104 + 105) / 2.0);
}

}  // namespace
}  // namespace daxo
