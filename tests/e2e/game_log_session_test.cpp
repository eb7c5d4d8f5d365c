// DAXO_LOG.CSV written by the built binary in a real terminal (tmux).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "board/glyphs.h"
#include "e2e/scratch_filesystem.h"
#include "e2e/tmux_session.h"
#include "record/game_log.h"
#include "support/harness.h"
#include "support/solver.h"

namespace daxo::e2e {
namespace {

// Plays whole games in the built binary inside tmux and holds the log it leaves against what the
// screen showed. playGame starts at the main menu, reads the problem off the screen, types the
// answers and keeps the result screen; leaveFromTheMenu then ends the program, and only after that
// is DAXO_LOG.CSV read. The helpers turn screen text into numbers and plain digits that can be
// compared with the parsed records. The same path is run with two copies writing one log, with a
// log that cannot be written and with the log turned off.
const std::string MenuBar = "[ESC]...おわり";
const std::string FinalPrompt = "[実行]をおして";
// Four digits, automatic problems, never saved, the timer set.
const std::string Config = configFile(4, 0, 1, 0, 1, 0, 0, 1, 1000);

struct Played {
    Digits problem;
    std::string result;  // the screen at the final prompt
};

// One game from the main menu: the answers, the first one wrong once when
// asked, or ESC at the first cell; Enter at the final prompt.
Played playGame(const TmuxSession& s, bool oneWrong, bool stop = false) {
    // The checks in here are EXPECT because ASSERT cannot be used in a function that returns a
    // value. A wait that fails is therefore recorded and the game is still played on to the end.
    Played played;
    EXPECT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendKeys("Enter");
    EXPECT_TRUE(s.waitFor("？")) << s.screen();
    // The problem stands on the screen's twentieth row in full-width digits. It has to be read
    // before the first key, as the answers are worked out from it.
    played.problem = fullWidthDigitsIn(linesOf(s.screen()).at(19));
    std::string keys = answerKeys(played.problem);
    // The wrong digit is the right one plus one, 9 turning into 0, and goes in front of it:
    // answers starting 6 are typed as 7, 6 and so on. The right digit still follows, so the game
    // can be finished.
    if (oneWrong) keys.insert(0, 1, static_cast<char>('0' + (keys[0] - '0' + 1) % 10));
    if (stop) {
        s.sendKeys("Escape");
    } else {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The next key waits until the screen has changed, since keys typed ahead of a prompt
            // are dropped.
            const std::string before = s.screen();
            s.sendText(std::string(1, keys[i]));
            EXPECT_TRUE(eventually([&] { return s.screen() != before; })) << s.screen();
            // A wrong digit stays a second, in colours alone, before the game asks again.
            if (oneWrong && i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        }
    }
    EXPECT_TRUE(s.waitFor(FinalPrompt)) << s.screen();
    // Taken before Enter, which leaves this screen.
    played.result = s.screen();
    s.sendKeys("Enter");
    return played;
}

// A failed ASSERT ends this helper only, not the test that called it. Waiting for the exit matters
// to the callers, which read the exit status or the log next.
void leaveFromTheMenu(DaxoRun& run) {
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
}

std::string withoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

// The seconds of the time banner on the result screen, read back through its
// big digits; the rule above them is 9 asterisks a digit and one more.
int bannerSeconds(const std::string& screen) {
    const std::vector<std::string> lines = linesOf(screen);
    const std::string rule = withoutSpaces(lines.at(14));
    // The rule's length gives the number of digits: 19 asterisks are (19 - 1) / 9 = 2. A line that
    // does not start with such a rule gives a count that no number below has, and the result is
    // -1.
    const auto digits = static_cast<std::size_t>((rule.find_first_not_of('*') - 1) / 9);
    // The banner is not decoded: each number is drawn in big digits and compared with the screen
    // until one fits. The length check is needed because rows are compared from their start only,
    // so 1 would otherwise fit a banner showing 19.
    for (int seconds = 0; seconds < 100000; ++seconds) {
        if (std::to_string(seconds).size() != digits) continue;
        bool all = true;
        for (int r = 1; r <= 5 && all; ++r) {
            std::string glyphs;
            for (char c : std::to_string(seconds))
                glyphs += BigDigitGlyphs[static_cast<std::size_t>(5 * (c - '0') + r)];
            // The terminal may draw ■ one column wide; the game then pads it with a space.
            all = withoutSpaces(lines.at(static_cast<std::size_t>(14 + r)))
                      .find(withoutSpaces(toUtf8(glyphs))) == 0;
        }
        if (all) return seconds;
    }
    return -1;
}

int countOnScreen(const std::string& screen, const std::string& label) {
    std::size_t at = screen.find(label);
    // stoi stops at the first character after the number, so the rest of the screen does no harm.
    // A missing label gives -1, which no count can equal.
    return at == std::string::npos ? -1 : std::stoi(screen.substr(at + label.size()));
}

// The log writes the problem in plain ASCII digits, so the digits read from the screen are brought
// to that form. Each must be 0 to 9.
std::string digitsText(const Digits& d) {
    std::string s;
    for (int x : d) s += static_cast<char>('0' + x);
    return s;
}

TEST(RealTerminalGameLog, AGameAppendsOneLineWithWhatTheResultScreenShowedAndAStoppedOneSaysSo) {
    PreparedDirectory cwd(Config);
    DaxoRun run("", inDirectory(cwd.path()));
    Played done = playGame(run.session, true);
    leaveFromTheMenu(run);
    EXPECT_EQ(run.exitStatus(), 0);

    const std::string text = fileIn(cwd.path(), "DAXO_LOG.CSV");
    // rfind from position 0 can match only at the start of the text, so the header has to be the
    // very first line.
    ASSERT_EQ(text.rfind("date,time,digits,problem,seconds,right,wrong,result\r\n", 0), 0u) << text;
    GameLog log = parseLog(text);
    EXPECT_EQ(log.skipped, 0);
    ASSERT_EQ(log.games.size(), 1u) << text;
    const GameRecord& g = log.games[0];
    EXPECT_EQ(g.digits, 4);
    EXPECT_EQ(g.problem, digitsText(done.problem));
    EXPECT_EQ(g.right, countOnScreen(done.result, "せいかい：")) << done.result;
    EXPECT_EQ(g.wrong, countOnScreen(done.result, "まちがい：")) << done.result;
    // Agreement with the screen is not enough, as both could be wrong alike; exactly one wrong key
    // was typed.
    EXPECT_EQ(g.wrong, 1);
    EXPECT_EQ(g.result, "done");
    ASSERT_TRUE(g.seconds);
    EXPECT_EQ(*g.seconds, bannerSeconds(done.result)) << done.result;

    // A second run in the same directory has to add to the log of the first, so two games are
    // expected below.
    DaxoRun again("", inDirectory(cwd.path()));
    Played stopped = playGame(again.session, false, true);
    leaveFromTheMenu(again);
    log = parseLog(fileIn(cwd.path(), "DAXO_LOG.CSV"));
    ASSERT_EQ(log.games.size(), 2u);
    EXPECT_EQ(log.games[1].result, "stopped");
    EXPECT_EQ(log.games[1].problem, digitsText(stopped.problem));
    EXPECT_FALSE(log.games[1].seconds);
}

TEST(RealTerminalGameLog, TwoCopiesPlayingAtOnceLeaveEveryLineWhole) {
    PreparedDirectory cwd(Config);
    constexpr int GamesEach = 10;
    // Each thread adds to its own list only, so no lock is needed; the lists are read after both
    // threads are joined.
    std::vector<std::string> problems[2];
    {
        DaxoRun first("", inDirectory(cwd.path())), second("", inDirectory(cwd.path()));
        DaxoRun* runs[2] = {&first, &second};
        std::thread players[2];
        // The lambda takes c by value because the loop changes it while the thread is already
        // running.
        for (int c = 0; c < 2; ++c)
            players[c] = std::thread([&, c] {
                for (int g = 0; g < GamesEach; ++g)
                    problems[c].push_back(digitsText(playGame(runs[c]->session, g % 2 == 1).problem));
            });
        for (std::thread& t : players) t.join();
        leaveFromTheMenu(first);
        leaveFromTheMenu(second);
    }
    const std::string text = fileIn(cwd.path(), "DAXO_LOG.CSV");
    GameLog log = parseLog(text);
    EXPECT_EQ(log.skipped, 0) << text;
    ASSERT_EQ(log.games.size(), 2u * GamesEach) << text;
    std::vector<std::string> logged, played(problems[0]);
    played.insert(played.end(), problems[1].begin(), problems[1].end());
    for (const GameRecord& g : log.games) logged.push_back(g.problem);
    // The two copies finish their games in no fixed order, so the problems are compared sorted. A
    // problem that came up twice must then also be logged twice.
    std::sort(logged.begin(), logged.end());
    std::sort(played.begin(), played.end());
    EXPECT_EQ(logged, played);
}

struct LogFault {
    const char* name;
    // Makes the fault in the directory; false (with the reason) when it cannot be made here.
    std::function<bool(ScratchFilesystem&, std::string&)> make;
    // What the note says happened (a full disk played by a file-size limit is "File too large").
    std::string said;
};

// GoogleTest finds this overload by the parameter's type and names the case in its messages
// instead of dumping its bytes.
void PrintTo(const LogFault& f, std::ostream* os) { *os << f.name; }

const std::string NotItsOwn = "not a plain file of its own";

class RealTerminalLogFault : public ::testing::TestWithParam<LogFault> {};

TEST_P(RealTerminalLogFault, TheGamePlaysOnAndSaysSoOnceAtTheEnd) {
    ScratchFilesystem fs;
    // The settings go in before the fault is made, since a full or read-only directory would not
    // take them.
    std::ofstream(fs.path() + "/DAXO.CFG", std::ios::binary) << Config;
    std::string reason;
    if (!GetParam().make(fs, reason)) GTEST_SKIP() << reason;
    DaxoRun run("", inDirectory(fs.path()), fs.launcher());
    // Two games meet the same fault, which is what gives the check for a single note its meaning.
    playGame(run.session, false);
    playGame(run.session, true);
    leaveFromTheMenu(run);

    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalAsItWas(run);
    const std::string screen = run.session.screen();
    std::size_t note = screen.find("daxo: DAXO_LOG.CSV could not be written");
    EXPECT_NE(note, std::string::npos) << screen;
    // A launcher means that the fault is played by a file-size limit, whatever the case is called,
    // so the system's words differ.
    const std::string said = fs.launcher().empty() ? GetParam().said : "File too large";
    EXPECT_NE(screen.find("(" + said + ")", note), std::string::npos) << "says what happened\n" << screen;
    // The name starts 6 bytes into the note, after "daxo: ", so a search from byte 12 passes over
    // that mention and finds only a further one.
    EXPECT_EQ(screen.find("DAXO_LOG.CSV", note + 12), std::string::npos) << "said once\n" << screen;
    EXPECT_NE(screen.find("ま た ね"), std::string::npos) << "the farewell stays above it\n" << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RealTerminalLogFault,
    ::testing::Values(LogFault{"ReadOnlyLog",
                               [](ScratchFilesystem& fs, std::string& reason) {
                                   // The log must exist before the directory turns read-only, so
                                   // that the fault is met on opening an existing file.
                                   std::ofstream(fs.path() + "/DAXO_LOG.CSV") << GameLogHeader << "\r\n";
                                   if (fs.makeReadOnly()) return true;
                                   reason = fs.skipReason();
                                   return false;
                               },
                               "Read-only file system"},
                      LogFault{"LogIsADirectory",
                               [](ScratchFilesystem& fs, std::string&) {
                                   return std::filesystem::create_directory(fs.path() + "/DAXO_LOG.CSV");
                               },
                               "Is a directory"},
                      LogFault{"LogIsALink",
                               [](ScratchFilesystem& fs, std::string&) {
                                   // The link's target exists and is an ordinary file, so the
                                   // refusal is about the link itself and not about a missing
                                   // file.
                                   std::ofstream(fs.path() + "/elsewhere.csv") << "";
                                   std::filesystem::create_symlink("elsewhere.csv",
                                                                   fs.path() + "/DAXO_LOG.CSV");
                                   return true;
                               },
                               NotItsOwn},
                      LogFault{"FullDisk",
                               [](ScratchFilesystem& fs, std::string& reason) {
                                   if (fs.makeFull()) return true;
                                   reason = fs.skipReason();
                                   return false;
                               },
                               "No space left on device"},
                      LogFault{"FileSizeLimit",
                               [](ScratchFilesystem& fs, std::string&) { return fs.limitFileSize(); },
                               "File too large"}),
    [](const ::testing::TestParamInfo<LogFault>& p) { return std::string(p.param.name); });

TEST(RealTerminalGameLog, DaxoHistoryZeroTurnsTheLogOff) {
    PreparedDirectory cwd(Config);
    DaxoRun run("", inDirectory(cwd.path(), {{"DAXO_HISTORY", "0"}}));
    playGame(run.session, false);
    leaveFromTheMenu(run);
    EXPECT_EQ(run.exitStatus(), 0);
    // Not even a file with the header alone may appear.
    EXPECT_FALSE(std::filesystem::exists(cwd.path() + "/DAXO_LOG.CSV"));
}

}  // namespace
}  // namespace daxo::e2e
