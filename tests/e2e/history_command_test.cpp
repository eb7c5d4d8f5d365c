// daxo --history, run as the real binary on hand-written logs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

// Two digit counts, a stopped game, a line of garbage, a result that is no
// result, and a last line torn by a power cut.
const std::string Fixture =
    "date,time,digits,problem,seconds,right,wrong,result\r\n"
    "2026-12-01,16:02:11,4,2715,31,6,1,done\r\n"
    "2026-12-01,16:03:40,4,3582,24,6,0,perfect\r\n"
    "2026-12-02,17:10:05,7,1472583,95,21,3,done\r\n"
    "2026-12-03,17:30:00,4,9439,,2,0,stopped\r\n"
    "2026-12-04,18:00:00,4,1234,19,6,0,perfect\r\n"
    "this is no line of ours\r\n"
    "2026-12-05,18:10:00,7,7654321,71,21,0,perfect\r\n"
    "2026-12-06,18:20:00,4,5678,22,6,0,perf\r\n"
    "2026-12-07,18:30:00,4,56";

// The shell is there for the change of directory and so that arguments can carry redirections,
// quotes and substitutions. With exec the program takes the shell's place, and the exit code is
// its own. The directory stands in single quotes and must not contain one.
ProcessResult history(const std::string& directory, const std::string& arguments) {
    return runProcess(
        {"sh", "-c", "cd '" + directory + "' && exec '" DAXO_BINARY "' --history " + arguments});
}

std::vector<std::string> outputLines(const std::string& text) { return linesOf(text); }

// GoogleTest builds a new fixture object for each test, so each has its own directory with a fresh
// log and may overwrite, lock or delete it.
class HistoryCommand : public ::testing::Test {
protected:
    PreparedDirectory dir{""};
    void SetUp() override { std::ofstream(dir.path() + "/DAXO_LOG.CSV", std::ios::binary) << Fixture; }
};

TEST_F(HistoryCommand, TheTableSummarisesEachDigitCountAndSaysWhatWasSkipped) {
    ProcessResult r = history(dir.path(), "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The three are the line of garbage, the result "perf" and the torn last line. They are told
    // on the error stream, which leaves the table on the standard output clean.
    EXPECT_EQ(r.err, "daxo --history: 3 lines of DAXO_LOG.CSV could not be read and were left out\n");
    std::vector<std::string> lines = outputLines(r.out);
    ASSERT_GE(lines.size(), 3u) << r.out;
    // 4 digits: 31, 24, 19 s finished, one stopped; one mistake in three finished games.
    // 7 digits: 95 and 71 s, three mistakes in two.
    EXPECT_EQ(lines[0], "digits  games  stopped  best time             median of last 10  mistakes/game");
    // The stopped game counts among the 4 games but not in the times or the mistakes: the median
    // of 19, 24 and 31 is 24, and 1 mistake in 3 games is 0.3.
    EXPECT_EQ(lines[1], "     4      4        1  19 s    2026-12-04    24 s               0.3");
    // With an even number of games the median is the mean of the middle two: (71 + 95) / 2 = 83.
    EXPECT_EQ(lines[2], "     7      2        0  71 s    2026-12-05    83 s               1.5");
    // The slowest time labels the top row of the chart. Here that is also the first game, so its
    // bar starts right at the axis.
    EXPECT_NE(r.out.find("4 digits, the last 3 finished games (seconds; ▲ the best, 19 s)\n31 ┤██"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("7 digits, the last 2 finished games (seconds; ▲ the best, 71 s)\n95 ┤██"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2026-12-01 … 2026-12-04"), std::string::npos) << r.out;
}

TEST_F(HistoryCommand, DigitsChoosesOneCount) {
    ProcessResult seven = history(dir.path(), "--digits 7");
    ASSERT_EQ(seven.exitCode, 0);
    std::vector<std::string> lines = outputLines(seven.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], "     7      2        0  71 s    2026-12-05    83 s               1.5");
    // The empty line right after the single row shows that the table holds no other digit count.
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(seven.out.find("4 digits"), std::string::npos) << seven.out;

    // A digit count without games is an answer and exits with 0, unlike the count 3 below, which
    // is refused with 2.
    ProcessResult nine = history(dir.path(), "--digits 9");
    EXPECT_EQ(nine.exitCode, 0);
    EXPECT_EQ(nine.out, "No games of 9 digits in DAXO_LOG.CSV yet.\n");
}

TEST_F(HistoryCommand, AnEmptyOrMissingLogIsOneLine) {
    for (const char* content : {"", "date,time,digits,problem,seconds,right,wrong,result\r\n"}) {
        // Opening the file this way empties it first, so the fixture's games are gone.
        std::ofstream(dir.path() + "/DAXO_LOG.CSV", std::ios::binary) << content;
        ProcessResult r = history(dir.path(), "");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, "No games in DAXO_LOG.CSV yet.\n");
    }
    std::filesystem::remove(dir.path() + "/DAXO_LOG.CSV");
    EXPECT_EQ(history(dir.path(), "").out, "No games in DAXO_LOG.CSV yet.\n");
}

TEST_F(HistoryCommand, ABadOptionIsOneLineAndExitTwo) {
    // In turn: a digit count that is refused, a chart file ending that is not supported, an option
    // without its value and an unknown option.
    for (const char* arguments : {"--digits 3", "--chart progress.gif", "--digits", "--week"}) {
        SCOPED_TRACE(arguments);
        ProcessResult r = history(dir.path(), arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(HistoryCommand, TheChartIsAValidSvgAndAPngOfItsSize) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    ProcessResult svg = history(dir.path(), "--chart progress.svg");
    ASSERT_EQ(svg.exitCode, 0) << svg.err;
    // Only finished games are drawn: three of 4 digits and two of 7. The stopped game and the
    // three unreadable lines are not counted.
    EXPECT_NE(svg.err.find("5 games drawn in progress.svg"), std::string::npos) << svg.err;
    // xmllint fails on a file that is not well-formed, so its exit code is a check of its own,
    // besides the name of the root element.
    ProcessResult parsed = runProcess({"xmllint", "--xpath", "name(/*)", dir.path() + "/progress.svg"});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    EXPECT_EQ(parsed.out.substr(0, parsed.out.find_last_not_of('\n') + 1), "svg");
    // SVG elements are in a namespace, where a plain //path would find nothing; local-name()
    // compares the name without it.
    ProcessResult lines =
        runProcess({"xmllint", "--xpath", "count(//*[local-name()='path'])", dir.path() + "/progress.svg"});
    EXPECT_GE(std::stoi(lines.out), 2) << "a line for each digit count at least";

    // The ending in capitals has to choose the PNG format just as small letters would.
    ProcessResult png = history(dir.path(), "--chart progress.PNG");
    ASSERT_EQ(png.exitCode, 0) << png.err;
    const std::string bytes = fileIn(dir.path(), "progress.PNG");
    // The 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each of
    // width and height; all are indexed below.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    auto bigEndian = [&](std::size_t at) {
        // The casts keep bytes above 127 from turning negative where char is signed. The height
        // 480 is stored as 00 00 01 E0, which is 256 + 224; without the cast E0 would count as
        // -32.
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(bigEndian(16), 800);
    EXPECT_EQ(bigEndian(20), 480);

    ProcessResult pdf = history(dir.path(), "--chart progress.pdf");
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_NE(runProcess({"pdftotext", dir.path() + "/progress.pdf", "-"}).out.find("7 digits"),
              std::string::npos);
}

// What could not be written or read is said, with what happened; the words of
// the command line come back with their control characters shown, not obeyed.
TEST_F(HistoryCommand, AFaultIsSaidAsWhatHappened) {
    // Every write to /dev/full fails as on a full disk, so the fault needs no special file system.
    ProcessResult full = history(dir.path(), "> /dev/full");
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(
        full.err.find("daxo --history: could not write the standard output (No space left on device)\n"),
        std::string::npos)
        << full.err;

    // The shell's printf makes real ESC and BEL bytes from the octal escapes, a sequence that
    // would set a terminal's title. The message has to spell them out as \x1b and \x07 instead.
    ProcessResult controls = history(dir.path(), "\"$(printf 'x\\033]0;y\\007')\"");
    EXPECT_EQ(controls.exitCode, 2);
    EXPECT_NE(controls.err.find("'x\\x1b]0;y\\x07'"), std::string::npos) << controls.err;
    EXPECT_EQ(controls.err.find_first_of("\x1b\x07"), std::string::npos) << controls.err;

    // Root can read a file whatever its mode, so the unreadable log needs another user, and only
    // root can switch to one. The checks above have already run when this skips.
    if (geteuid() != 0) GTEST_SKIP() << "a log nobody may read, read as another user, needs root";
    // The other user must still be able to enter the directory; only the log is closed to it.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod((dir.path() + "/DAXO_LOG.CSV").c_str(), 0), 0);
    ProcessResult unreadable =
        runProcess({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sh", "-c",
                    "cd '" + dir.path() + "' && exec '" DAXO_BINARY "' --history"});
    // A refusal that does not name the log comes from the shell or setpriv, before the program
    // could run, and says nothing about how it treats the log.
    if (unreadable.err.find("Permission denied") != std::string::npos &&
        unreadable.err.find("DAXO_LOG.CSV") == std::string::npos)
        GTEST_SKIP() << "the user nobody cannot run " << DAXO_BINARY;
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_EQ(unreadable.err, "daxo --history: DAXO_LOG.CSV cannot be read (Permission denied)\n");
}

TEST(HistoryChart, WithoutAFinishedGameNoChartIsWrittenAndOneLineSaysSo) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    const std::string header = "date,time,digits,problem,seconds,right,wrong,result\r\n";
    // A log with only a stopped game, one with only the header and an empty one must all end
    // alike. Unlike the table, which exits with 0 when there are no games, a chart that was asked
    // for and not made is a failure.
    for (const std::string& log :
         {header + "2026-12-03,17:30:00,4,9439,,2,0,stopped\r\n", header, std::string()}) {
        SCOPED_TRACE(log);
        PreparedDirectory dir("");
        std::ofstream(dir.path() + "/DAXO_LOG.CSV", std::ios::binary) << log;
        ProcessResult r = history(dir.path(), "--chart progress.svg");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  "daxo --history: no finished game in DAXO_LOG.CSV to draw; progress.svg not written\n");
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/progress.svg"));
    }
}

TEST(HistoryChart, ManyGamesDrawTheLastTwoHundredOfEachDigitCountAndSaySo) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    PreparedDirectory dir("");
    {
        // The inner block closes the stream, so that all lines are in the file before the program
        // reads it.
        std::ofstream log(dir.path() + "/DAXO_LOG.CSV", std::ios::binary);
        log << "date,time,digits,problem,seconds,right,wrong,result\r\n";
        // 25 games a day for ten days: k = 249 falls on 2026-12-19 at 10:34. Starting at 10 keeps
        // days and minutes at two digits and the lines in order of time.
        for (int k = 0; k < 250; ++k)
            log << "2026-12-" << (10 + k / 25) << ",10:" << (10 + k % 25) << ":00,5,12345," << 30 + k % 9
                << ",10,0,done\r\n";
        for (int k = 0; k < 20; ++k) log << "2026-12-20,11:" << (10 + k) << ":00,6,123456,50,15,0,done\r\n";
    }
    ProcessResult r = history(dir.path(), "--chart progress.pdf");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Only the 5-digit games exceed the limit, so only they are named; 200 of them and all 20 of 6
    // digits make 220.
    EXPECT_EQ(r.err,
              "daxo --history: the last 200 games of each digit count drawn (5 digits of 250)\n"
              "daxo --history: 220 games drawn in progress.pdf\n");
    const std::string text = runProcess({"pdftotext", dir.path() + "/progress.pdf", "-"}).out;
    EXPECT_NE(text.find("5 digits, the last 200 of 250 finished games"), std::string::npos) << text;
    EXPECT_NE(text.find("6 digits, 20 finished games"), std::string::npos) << text;
}

TEST_F(HistoryCommand, TheChartSpeaksTheReadersLanguage) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"C.UTF-8", {"4 digits, 3 finished games", "best 19 s, median of the last 3: 24 s", "7 digits"}},
        {"ja_JP.UTF-8",
         {"4 桁、終わったゲーム 3 回", "いちばん速い 19 秒、最後の 3 回の中央値 24 秒", "7 桁"}},
    };
    for (const auto& [locale, words] : cases) {
        SCOPED_TRACE(locale);
        // LC_ALL and LC_MESSAGES would take precedence over LANG, so both are emptied, and the
        // test does not depend on the locale it is run in.
        ProcessResult r =
            runProcess({"sh", "-c",
                        "cd '" + dir.path() + "' && LANG=" + locale +
                            " LC_ALL= LC_MESSAGES= exec '" DAXO_BINARY "' --history --chart c.pdf"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string text = runProcess({"pdftotext", dir.path() + "/c.pdf", "-"}).out;
        for (const std::string& w : words) EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
    }
}

}  // namespace
}  // namespace daxo::e2e
