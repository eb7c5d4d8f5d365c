// DAXO_CELLS.CSV written by the built binary in a real terminal (tmux), and
// what daxo --history makes of it and of several logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "common/wording.h"
#include "e2e/locales.h"
#include "e2e/tmux_session.h"
#include "e2e/window_session.h"
#include "record/cell_log.h"
#include "record/csv.h"
#include "record/game_log.h"
#include "support/harness.h"
#include "support/solver.h"

namespace daxo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Four digits, automatic problems, never saved, the timer set.
const std::string Config = configFile(4, 0, 1, 0, 1, 0, 0, 1, 1000);
// The two waits are ten times apart, so a delay of some milliseconds in the terminal can't change
// which sum is slowest.
constexpr int SlowMs = 2000, QuickMs = 200;

// The shell changes to the directory so that the program finds its logs by their default names,
// and exec makes the exit code the program's own. The arguments go into the command line as they
// are, so a caller must quote a name with a space or comma itself.
ProcessResult history(const std::string& directory, const std::string& arguments) {
    return runProcess(
        {"sh", "-c", "cd '" + directory + "' && exec '" DAXO_BINARY "' --history " + arguments});
}

// When the ？ came: after `from` (the last look that did not see it) and before `to`.
struct Seen {
    Clock::time_point from, to;
};

// Waits, looking every few milliseconds, until the pane differs from before
// and shows the next ？ (or the goal's prompt).
bool nextAsked(const TmuxSession& s, const std::string& before, Seen& seen) {
    const auto end = Clock::now() + Deadline;
    seen.from = Clock::now();
    while (Clock::now() < end) {
        // Taken before the look, because the screen may be read at any moment during the call. If
        // the look sees nothing new, this becomes the earliest time at which the ？ can have come.
        const auto start = Clock::now();
        const std::string now = s.screen();
        seen.to = Clock::now();
        // The previous ？ may still be on the pane, so finding one is not enough; the pane must
        // also have changed.
        if (now != before &&
            (now.find("？") != std::string::npos || now.find("[実行]をおして") != std::string::npos))
            return true;
        seen.from = start;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // After a timeout seen holds only the last look, so callers have to stop on false.
    return false;
}

long long msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count();
}

struct Asked {
    int left, right, answer, waitMs;
    long long shortest = 0, longest = 0;  // the ？ to the key sent, as far as the test's clock can tell
};

TEST(RealTerminalCells, AChildSlowOnOneSumLeavesEveryCellWithItsTimeAndTheMapShowsTheSumSlowest) {
    PreparedDirectory cwd(Config);
    DaxoRun run("--player 'Smith, Jo'", inDirectory(cwd.path()));
    TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();
    std::string before = s.screen();
    Seen seen;
    s.sendKeys("Enter");
    ASSERT_TRUE(nextAsked(s, before, seen)) << s.screen();
    before = s.screen();
    // The problem is random, so it is read off the twentieth line of the pane, and the answers are
    // worked out from it.
    const Digits problem = fullWidthDigitsIn(linesOf(s.screen()).at(19));
    ASSERT_EQ(problem.size(), 4u);
    // The child is slow on the sum of the first cell, wherever it comes.
    const int slowLeft = problem[0], slowRight = problem[1];
    // The whole game is planned before the first key: four digits give rows of 3, 2 and 1 cells,
    // six in all, in the order they are asked.
    std::vector<Asked> asked;
    Digits above = problem;
    for (const Digits& below : rowsBelow(problem)) {
        for (std::size_t i = 0; i < below.size(); ++i) {
            // The order of the digits matters, so 3＋5 does not make 5＋3 slow, but a later cell
            // with the same pair is slow as well.
            const bool slow = above[i] == slowLeft && above[i + 1] == slowRight;
            asked.push_back({above[i], above[i + 1], below[i], slow ? SlowMs : QuickMs});
        }
        above = below;
    }
    for (Asked& a : asked) {
        // Waiting until a moment counted from seen.to, rather than for a duration, absorbs the
        // time spent on the checks and the snapshot since then.
        std::this_thread::sleep_until(seen.to + std::chrono::milliseconds(a.waitMs));
        // The lower bound runs from the latest time the ？ can have come to just before the key is
        // sent. The upper bound below runs from the earliest time to just after, so the true wait
        // lies between them.
        a.shortest = msBetween(seen.to, Clock::now());
        s.sendText(std::to_string(a.answer));
        a.longest = msBetween(seen.from, Clock::now());
        // After the sixth answer no ？ follows; nextAsked then succeeds on the goal's prompt, which
        // is checked once more after the loop.
        ASSERT_TRUE(nextAsked(s, before, seen)) << s.screen();
        before = s.screen();
    }
    ASSERT_TRUE(s.waitFor("[実行]をおして")) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();
    s.sendKeys("Escape");
    // The logs are read only after the program has exited.
    ASSERT_TRUE(run.waitForExit()) << s.screen();
    EXPECT_EQ(run.exitStatus(), 0);

    const std::string text = fileIn(cwd.path(), "DAXO_CELLS.CSV");
    // rfind with position 0 tests for a prefix: the header has to be the very first line.
    ASSERT_EQ(text.rfind(std::string(CellLogHeader) + "\r\n", 0), 0u) << text;
    const CellLog cells = parseCellLog(text);
    EXPECT_EQ(cells.skipped, 0) << text;
    // An ASSERT, because the loop below indexes both lists with the same i.
    ASSERT_EQ(cells.cells.size(), asked.size()) << text;
    const GameLog games = parseLog(fileIn(cwd.path(), "DAXO_LOG.CSV"));
    ASSERT_EQ(games.games.size(), 1u);
    EXPECT_EQ(games.games[0].player, "Smith, Jo");
    // Looked for in the raw text, since the parsed name has already lost its quotes.
    EXPECT_NE(text.find(",\"Smith, Jo\",4,"), std::string::npos) << "the name quoted as CSV quotes it";
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        const CellRecord& c = cells.cells[i];
        // A cell has the date, time and player of its game, which is what ties the lines of the
        // two logs together.
        EXPECT_EQ(std::tie(c.date, c.time, c.player),
                  std::tie(games.games[0].date, games.games[0].time, games.games[0].player));
        // The answer is optional in the record, so the expected one is wrapped to make the tuples
        // comparable. One try means the answer was right the first time.
        EXPECT_EQ(std::tuple(c.left, c.right, c.answer, c.tries),
                  std::tuple(asked[i].left, asked[i].right, std::optional<int>(asked[i].answer), 1));
        // The script's wait: within what the test's clock can tell of it, and 50 ms for the key's way.
        EXPECT_GE(c.ms, asked[i].shortest - 5);
        EXPECT_LE(c.ms, asked[i].longest + 50);
        EXPECT_NEAR(static_cast<double>(c.ms), asked[i].waitMs, 50) << "on a machine not too busy";
    }

    const ProcessResult csv = history(cwd.path(), "--facts --csv --player 'Smith, Jo'");
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    // Starts below zero so that even a median of 0 would be taken.
    long long most = -1;
    std::string slowest;
    for (const std::string& line : linesOf(csv.out)) {
        // The header and the sums without a median must be ruled out before stoll, which throws on
        // text that is no number. On a tie the first sum stays.
        const auto f = csvFields(line);
        if (f && f->size() == 5 && f->at(3) != "median_ms" && !f->at(3).empty() &&
            std::stoll(f->at(3)) > most) {
            most = std::stoll(f->at(3));
            slowest = f->at(0) + "＋" + f->at(1);
        }
    }
    EXPECT_EQ(slowest, std::to_string(slowLeft) + "＋" + std::to_string(slowRight)) << csv.out;

    // The map in a terminal: the slow sum's cell on the slowest band's red.
    TmuxSession map("'" DAXO_BINARY "' --history --facts; sleep 60", inDirectory(cwd.path()));
    // The sleep in the session's command keeps the pane open after the program has finished, so it
    // can be read several times.
    ASSERT_TRUE(map.waitFor("The slowest sum")) << map.screen();
    // The row is searched in the plain text, because escape sequences would break up its start,
    // and the same index is then used in the styled lines.
    const std::vector<std::string> plain = linesOf(map.screen()), styled = linesOf(map.styledScreen());
    const std::string rowStart = "  " + std::to_string(slowLeft) + "  ";
    std::size_t r = 0;
    while (r < plain.size() && plain[r].rfind(rowStart, 0) != 0) ++r;
    ASSERT_LT(r, plain.size()) << map.screen();
    const std::string& line = styled.at(r);
    // The slow sum's cell on the slowest band's red background.
    EXPECT_NE(line.find("41m 2.0 "), std::string::npos) << line;
    // The map shows seconds with one decimal, so a wait of 2000 ms and a few more reads 2.0.
    EXPECT_NE(plain[r].find(" 2.0 "), std::string::npos) << plain[r];
    EXPECT_NE(map.screen().find(std::to_string(slowLeft) + "＋" + std::to_string(slowRight) + "　2.0 s"),
              std::string::npos)
        << map.screen();
}

TEST(HistoryOfSeveralLogs, LinesOfTwoFilesInTheWrongOrderComeInDateOrderAndNamesRoundTrip) {
    PreparedDirectory dir("");
    // An old log of eight fields, and a newer one with names, given newer first.
    std::ofstream(dir.path() + "/old.csv", std::ios::binary)
        << "date,time,digits,problem,seconds,right,wrong,result\r\n"
           "2026-12-01,16:02:11,4,2715,31,6,1,done\r\n"
           "2026-12-03,16:03:40,4,3582,24,6,0,perfect\r\n";
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // program reads the file.
    std::ofstream(dir.path() + "/new.csv", std::ios::binary)
        << std::string(GameLogHeader) +
               "\r\n"
               "2026-12-02,10:00:00,4,1234,40,6,0,perfect,\"Smith, Jo\"\r\n"
               "2026-12-04,10:00:00,4,5678,20,6,0,perfect,\"Smith, Jo\"\r\n"
               "2026-12-05,10:00:00,5,56789,50,10,0,perfect,Ann\r\n";
    std::ofstream(dir.path() + "/cells.csv", std::ios::binary)
        << std::string(CellLogHeader) +
               "\r\n"
               "2026-12-04,10:00:00,\"Smith, Jo\",4,5678,2,1,5,6,1,1,900\r\n"
               "2026-12-04,10:00:00,\"Smith, Jo\",4,5678,2,2,6,7,3,2,2500\r\n";

    // The cell log comes in through the same --log option as the game logs, and standard error has
    // to stay empty.
    const ProcessResult all = history(dir.path(), "--log new.csv --log old.csv --log cells.csv");
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.err, "");
    // The chart's columns, and its date axis, run from the first date to the last.
    EXPECT_NE(all.out.find("    2026-12-01 … 2026-12-04\n"), std::string::npos) << all.out;
    // Four games of four digits, two from each file, with the best time of 20 s from new.csv.
    // Ann's game has five digits, so it doesn't extend the date axis above to 2026-12-05.
    EXPECT_NE(all.out.find("     4      4        0  20 s    2026-12-04"), std::string::npos) << all.out;

    // The lines of old.csv have no name, so they drop out, leaving two games and an axis that
    // begins on 2026-12-02.
    const ProcessResult jo = history(dir.path(), "--log new.csv --log old.csv --player 'Smith, Jo'");
    ASSERT_EQ(jo.exitCode, 0) << jo.err;
    EXPECT_NE(jo.out.find("     4      2        0  20 s    2026-12-04"), std::string::npos) << jo.out;
    EXPECT_NE(jo.out.find("    2026-12-02 … 2026-12-04\n"), std::string::npos) << jo.out;

    // A third order of the files. Games without a name are gathered under "(no name)", and the
    // slowest sums come from the cell log: 2500 ms is 2.5 s and 900 ms is 0.9 s.
    const ProcessResult players =
        history(dir.path(), "--log old.csv --log cells.csv --log new.csv --players");
    ASSERT_EQ(players.exitCode, 0) << players.err;
    EXPECT_EQ(players.out,
              "(no name): 2 games, last 2026-12-03; best 4 digits 24 s\n"
              "Ann: 1 game, last 2026-12-05; best 5 digits 50 s\n"
              "Smith, Jo: 2 games, last 2026-12-04; best 4 digits 20 s; slowest 6＋7 2.5 s, 5＋6 0.9 s\n");

    // The day given counts too: the game of 2026-12-03 stays, while those of 12-01 and 12-02 go.
    // With no cell log named, the line for Smith, Jo ends without slowest sums.
    const ProcessResult since =
        history(dir.path(), "--log old.csv --log new.csv --since 2026-12-03 --players");
    EXPECT_EQ(since.out,
              "(no name): 1 game, last 2026-12-03; best 4 digits 24 s\n"
              "Ann: 1 game, last 2026-12-05; best 5 digits 50 s\n"
              "Smith, Jo: 1 game, last 2026-12-04; best 4 digits 20 s\n");

    // In Japanese, the words of --history: the slowest sums as sums, within 80 columns.
    if (haveJapaneseLocale()) {
        // LC_ALL, LC_MESSAGES and LANGUAGE would override LANG, so they are emptied for the
        // Japanese text to be chosen whatever the environment of the test run.
        const ProcessResult ja = runProcess(
            {"sh", "-c",
             "cd '" + dir.path() + "' && exec '" DAXO_BINARY "' --history --facts --log cells.csv"},
            "/dev/null", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}});
        ASSERT_EQ(ja.exitCode, 0) << ja.err;
        // The one 6＋7 in cells.csv took two tries, hence one wrong out of one.
        EXPECT_NE(ja.out.find("  6＋7　2.5 秒　1/1 まちがい\n"), std::string::npos) << ja.out;
        for (const std::string& line : linesOf(ja.out)) EXPECT_LE(columnsOf(line), 80u) << line;
    }

    // A cell log that is no plain file stops only what needs it.
    std::filesystem::create_directory(dir.path() + "/DAXO_CELLS.CSV");
    // This comes last because the directory now occupies the default name of the cell log. Plain
    // --history does not need that log and succeeds; --facts does and must fail.
    EXPECT_EQ(history(dir.path(), "").exitCode, 0);
    const ProcessResult blocked = history(dir.path(), "--facts");
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(blocked.err, "daxo --history: DAXO_CELLS.CSV cannot be read (it is not a plain file)\n");

    const ProcessResult missing = history(dir.path(), "--log nothing.csv");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "daxo --history: nothing.csv cannot be read (there is no such file)\n");
}

TEST(SheetsForPractice, ProblemSheetsBringBackThePlayersSlowSums) {
    PreparedDirectory dir("");
    // Anna answered every sum five times, 7＋8, 6＋9, 9＋6, 8＋7 and 5＋7 slowly; Ben alike on all.
    constexpr int Slow[] = {78, 69, 96, 87, 57};
    // Two players, a hundred sums and five answers each make a thousand lines. The number sum
    // holds both digits, so 78 is 7＋8 with the answer 5.
    std::string cells = std::string(CellLogHeader) + "\r\n";
    for (const char* player : {"Anna", "Ben"})
        for (int sum = 0; sum < 100; ++sum)
            for (int n = 0; n < 5; ++n) {
                // Ben is slow on every sum, so none stands out for him, and his lines would blur
                // Anna's if the two were mixed.
                const bool slow =
                    std::string(player) == "Ben" || std::count(std::begin(Slow), std::end(Slow), sum);
                // The 37 ms steps vary the five times without letting the groups meet: 800 to 948
                // ms against 3000 to 3148 ms.
                cells += "2026-12-20,10:00:00," + std::string(player) + ",8,12345678,2,1," +
                         std::to_string(sum / 10) + "," + std::to_string(sum % 10) + "," +
                         std::to_string((sum / 10 + sum % 10) % 10) + ",1," +
                         std::to_string((slow ? 3000 : 800) + 37 * n) + "\r\n";
            }
    std::ofstream(dir.path() + "/DAXO_CELLS.CSV", std::ios::binary) << cells;
    // Counts how often Anna's slow sums occur in 300 problems. The seed is fixed, so two calls
    // differ only in the options added. Each call reads DAXO_Q.TXT right after its own run,
    // because they all use the same file name.
    auto slowSumsOnSheets = [&](const std::string& options) {
        const ProcessResult r = runProcess(
            {"sh", "-c",
             "cd '" + dir.path() +
                 "' && exec '" DAXO_BINARY "' --sheets --count 300 --digits 8 --seed 7 --text " + options});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        int count = 0, problems = 0;
        for (const std::string& line : linesOf(toUtf8(fileIn(dir.path(), "DAXO_Q.TXT")))) {
            // Problem rows are told from the other framed lines by having exactly eight full-width
            // digits.
            if (line.rfind("│", 0) != 0) continue;
            const Digits row = fullWidthDigitsIn(line);
            if (row.size() != 8) continue;
            ++problems;
            Digits above = row;
            // Sums are counted down the whole triangle, not only in the printed row: 7 + 6 + ... +
            // 1 = 28 for each problem.
            for (const Digits& below : rowsBelow(row)) {
                for (std::size_t i = 0; i + 1 < above.size(); ++i)
                    count += static_cast<int>(
                        std::count(std::begin(Slow), std::end(Slow), above[i] * 10 + above[i + 1]));
                above = below;
            }
        }
        // Shows that the rows were recognised at all; otherwise a changed layout would give counts
        // of zero, and zero passes as twice zero.
        EXPECT_EQ(problems, 300) << options;
        return count;
    };
    const int plain = slowSumsOnSheets("");
    const int practice = slowSumsOnSheets("--practice --player Anna");
    // A wide margin instead of an exact number, so the test doesn't depend on how strongly the
    // choice of problems is weighted.
    EXPECT_GE(practice, 2 * plain) << "plain " << plain << ", practice " << practice;
    EXPECT_LT(slowSumsOnSheets("--practice --player Ben"), practice) << "only Anna's own lines count";

    const ProcessResult lone = runProcess(
        {"sh", "-c", "cd '" + dir.path() + "' && exec '" DAXO_BINARY "' --sheets --text --player Anna"});
    EXPECT_EQ(lone.exitCode, 2);
    EXPECT_EQ(lone.err, "daxo --sheets: --player goes with --practice only\n");
}

TEST(RealWindowCells, APracticeGameInTheWindowKeepsBothLogsInItsCurrentDirectory) {
    Xvfb x;
    // Without a virtual display the window can't be opened, so the test is skipped with the reason
    // instead of failing.
    if (x.display().empty()) GTEST_SKIP() << x.error();
    WindowRun run(x, {"--window", "--practice", "--player", "Ann", "/L20"});
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    run.key("Return");
    ASSERT_TRUE(run.waitForText("？"));
    const Digits problem = fullWidthDigitsInRow(run.frame(), 20);
    ASSERT_GE(problem.size(), 4u);
    const std::string keys = answerKeys(problem);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The picture is taken before the key is typed, so the change waited for is the answer to
        // this key and the next one isn't sent too early.
        const Image before = run.frame();
        run.type(std::string(1, keys[i]));
        ASSERT_TRUE(run.waitForChange(before)) << "after key " << i;
    }
    ASSERT_TRUE(run.waitForText("[実行]をおして"));
    run.key("Return");
    ASSERT_TRUE(run.waitForText("[ESC]...おわり"));
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();

    const GameLog games = parseLog(fileIn(run.directory(), "DAXO_LOG.CSV"));
    ASSERT_EQ(games.games.size(), 1u);
    EXPECT_EQ(games.games[0].player, "Ann");
    const CellLog cells = parseCellLog(fileIn(run.directory(), "DAXO_CELLS.CSV"));
    EXPECT_EQ(cells.skipped, 0);
    // One key per cell, so the two sizes must agree before cells are read by index.
    ASSERT_EQ(cells.cells.size(), keys.size());
    Digits above = problem;
    std::size_t i = 0;
    for (const Digits& below : rowsBelow(problem)) {
        // p starts again in each row while i runs on through the log. The row above is one longer
        // than the row below, so p + 1 stays inside it.
        for (std::size_t p = 0; p < below.size(); ++p, ++i) {
            const CellRecord& c = cells.cells[i];
            EXPECT_EQ(
                std::tuple(c.left, c.right, c.answer, c.tries, c.player),
                std::tuple(above[p], above[p + 1], std::optional<int>(below[p]), 1, std::string("Ann")));
        }
        above = below;
    }
}

}  // namespace
}  // namespace daxo::e2e
