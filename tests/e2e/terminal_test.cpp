// The built binary in a real terminal (tmux at 80 × 25).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

const std::string Title = "ぽ　こ　た　ま　る";
const std::string MenuBar = "[ESC]...おわり";
const std::string Farewell = "ま た ね";

TEST(RealTerminal, ShowsTheTitleAndEndsOnEscWithTheTerminalAsItWas) {
    DaxoRun run("/L1000");
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    std::string screen = run.session.screen();
    EXPECT_NE(screen.find(Title), std::string::npos) << screen;
    EXPECT_NE(screen.find("DAXO v1.23"), std::string::npos) << screen;
    EXPECT_EQ(run.session.pane("#{alternate_on}"), "1");

    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalAsItWas(run);
    // The farewell stays readable on the ordinary screen.
    screen = run.session.screen();
    EXPECT_NE(screen.find(Farewell), std::string::npos) << screen;
    EXPECT_FALSE(std::filesystem::exists(run.session.directory() + "/DAXO.CFG"));
}

class RealTerminalControlKey : public ::testing::TestWithParam<const char*> {};

// Had Ctrl-C interrupted the program, it would have ended by SIGINT; had
// Ctrl-Z stopped it, ESC would not reach it.  The key starts a game and the
// menu flushes what was typed ahead, so ESC is pressed until the menu takes it.
TEST_P(RealTerminalControlKey, IsAKeyNotASignal) {
    DaxoRun run("/L1000");
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    run.session.sendKeys(GetParam());
    ASSERT_TRUE(eventually([&] {
        run.session.sendKeys("Escape");
        return run.waitForExit(500ms);
    })) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, RealTerminalControlKey, ::testing::Values("C-c", "C-z"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param[2] == 'c' ? "CtrlC" : "CtrlZ");
                         });

// At the main menu with the mouse on: reporting is on, and a click in
// columns 1 to 20 of the menu bar (the ESC choice) ends the program.
void expectAClickToEndTheProgram(const DaxoRun& run) {
    EXPECT_EQ(run.session.pane("#{mouse_button_flag}#{mouse_sgr_flag}"), "11");
    run.session.sendMouse(0, 10, 24, false);
    run.session.sendMouse(0, 10, 24, true);
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalAsItWas(run);
}

TEST(RealTerminal, MouseReportingIsOnWithThePointerAndAClickIsRead) {
    DaxoRun run("/L1000 /M");
    ASSERT_TRUE(run.session.waitFor("左クリック")) << run.session.screen();
    expectAClickToEndTheProgram(run);
}

TEST(RealTerminal, TooSmallATerminalShowsANoticeUntilItIsBigEnough) {
    DaxoRun run("/L1000");
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    run.session.resize(60, 20);
    ASSERT_TRUE(run.session.waitFor("80 x 25")) << run.session.screen();
    run.session.resize(80, 25);
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    EXPECT_NE(run.session.screen().find(Title), std::string::npos) << "the whole screen is drawn again";
}

// The notice's lines, joined again with a space, are the sentence as written:
// the lines broke between words.
TEST(RealTerminal, TheSizeNoticeBreaksItsLinesBetweenWords) {
    DaxoRun run("/L1000");
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    run.session.resize(30, 20);
    ASSERT_TRUE(run.session.waitFor("(now 30 x 20).")) << run.session.screen();
    std::string english;
    for (const std::string& line : linesOf(run.session.screen())) {
        if (line.empty() || static_cast<unsigned char>(line[0]) >= 0x80) continue;
        if (!english.empty() || line.rfind("DAXO needs", 0) == 0)
            english += (english.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(english, "DAXO needs a terminal of at least 80 x 25; please enlarge this one (now 30 x 20).")
        << run.session.screen();
}

// Bytes typed into the terminal that the program has not read yet.
int unreadInput(const std::string& tty) {
    int fd = ::open(tty.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    int pending = -1;
    if (fd >= 0 && ::ioctl(fd, FIONREAD, &pending) != 0) pending = -1;
    if (fd >= 0) ::close(fd);
    return pending;
}

// Enter would start a game, ESC would end the program, a click on the left
// third of the menu bar (with the mouse on) would end it too.
TEST(RealTerminal, KeysAndClicksUnderTheSizeNoticeAreDropped) {
    for (const char* switches : {"/L1000", "/L1000 /M"}) {
        SCOPED_TRACE(switches);
        DaxoRun run(switches);
        ASSERT_TRUE(run.session.waitFor("おわり")) << run.session.screen();
        const std::string menu = run.session.screen();
        run.session.resize(60, 20);
        ASSERT_TRUE(run.session.waitFor("80 x 25")) << run.session.screen();
        run.session.sendKeys("Enter");
        run.session.sendText("5");
        run.session.sendKeys("Escape");
        run.session.sendMouse(0, 10, 18, false);
        run.session.sendMouse(0, 10, 18, true);
        ASSERT_TRUE(eventually([&] { return unreadInput(run.session.pane("#{pane_tty}")) == 0; }))
            << "the game has read them, under the notice";
        run.session.resize(80, 25);
        ASSERT_TRUE(eventually([&] { return run.session.screen() == menu; })) << run.session.screen();
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(run.session.screen(), menu) << "nothing acted on the keys";
        EXPECT_FALSE(run.waitForExit(0ms));
        if (std::string(switches).find("/M") != std::string::npos) {
            run.session.sendMouse(0, 10, 24, false);
            run.session.sendMouse(0, 10, 24, true);
        } else {
            run.session.sendKeys("Escape");
        }
        ASSERT_TRUE(run.waitForExit()) << run.session.screen();
        EXPECT_EQ(run.exitStatus(), 0);
    }
}

// The mouse switched on in a settings menu opened from the problem-creation
// menu: the main menu then asks for a click, and gets one.
TEST(RealTerminal, MouseSwitchedOnFromTheProblemMenuReportsClicks) {
    DaxoRun run("/L1000");
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    run.session.sendKeys("Tab");
    ASSERT_TRUE(run.session.waitFor("問題をﾌｧｲﾙ")) << run.session.screen();
    run.session.sendKeys("Right");
    run.session.sendKeys("Right");
    run.session.sendKeys("Enter");
    ASSERT_TRUE(run.session.waitFor("問題作成メニュー")) << run.session.screen();
    run.session.sendKeys("S");
    ASSERT_TRUE(run.session.waitFor("設定変更メニュー")) << run.session.screen();
    for (int i = 0; i < 6; ++i) run.session.sendKeys("Down");
    run.session.sendKeys("Right");
    ASSERT_TRUE(run.session.waitFor("ＯＮ")) << run.session.screen();
    run.session.sendKeys("Enter");
    ASSERT_TRUE(run.session.waitFor("[実行]をおして下さい")) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.session.waitFor("画面で確認")) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.session.waitFor("左クリック")) << run.session.screen();
    expectAClickToEndTheProgram(run);
}

// The terminal says it shows 24-bit colour, or DAXO_COLOURS says what to use.
struct ColourCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool direct;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class RealTerminalColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RealTerminalColours, TheTitleInThePaletteOrInTheTerminalsOwnColours) {
    TmuxSession::Options options;
    options.environment = GetParam().environment;
    DaxoRun run("/L1000", options);
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    const std::string styled = run.session.styledScreen();
    if (GetParam().direct) {
        // The title's frame on green, its text black on the palette's grey, the credit in red.
        for (const char* colour : {"48;2;0;170;0m", "38;2;0;0;0m\x1b[48;2;170;170;170m", "38;2;170;0;0m"})
            EXPECT_NE(styled.find(colour), std::string::npos) << colour;
        // The blank cells are black: the first background tmux reports, and
        // it never goes back to the terminal's own.
        EXPECT_EQ(styled.find("\x1b[48;"), styled.find("\x1b[48;2;0;0;0m")) << styled;
        EXPECT_EQ(styled.find("[49m"), std::string::npos) << styled;
        for (const char* code : {"[42m", "[7m", "[31m"})
            EXPECT_EQ(styled.find(code), std::string::npos) << code;
    } else {
        EXPECT_EQ(styled.find(";2;"), std::string::npos) << "no 24-bit colour";
        for (const char* code : {"[42m", "[7m", "[31m"})
            EXPECT_NE(styled.find(code), std::string::npos) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RealTerminalColours,
    ::testing::Values(ColourCase{"NoColourTerm", {}, false},
                      ColourCase{"Truecolor", {{"COLORTERM", "truecolor"}}, true},
                      ColourCase{"TwentyFourBit", {{"COLORTERM", "24bit"}}, true},
                      ColourCase{
                          "SixteenChosen", {{"COLORTERM", "truecolor"}, {"DAXO_COLOURS", "16"}}, false},
                      ColourCase{"TwentyFourBitChosen", {{"DAXO_COLOURS", "24bit"}}, true}),
    [](const ::testing::TestParamInfo<ColourCase>& p) { return std::string(p.param.name); });

std::string signalName(int signal) {
    if (const char* abbreviation = sigabbrev_np(signal)) return abbreviation;
    return signal == SIGRTMIN ? "RTMIN" : signal == SIGRTMAX ? "RTMAX" : "RT" + std::to_string(signal);
}

// No core files in the test's directory from the signals that would write one.
const std::string WithoutCoreFiles = "sh -c 'ulimit -c 0; exec \"$0\" \"$@\"'";

class RealTerminalSignal : public ::testing::TestWithParam<int> {};

TEST_P(RealTerminalSignal, RestoresTheTerminal) {
    DaxoRun run("/L1000 /M", TmuxSession::Options{}, WithoutCoreFiles);
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    ASSERT_EQ(::kill(run.pid(), GetParam()), 0);
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 128 + GetParam()) << "ends by the signal";
    expectTerminalAsItWas(run);
}

// Every signal whose default action ends the process and that can be caught.
INSTANTIATE_TEST_SUITE_P(Signals, RealTerminalSignal,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
                                           SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,
                                           SIGSTKFLT, SIGRTMIN, SIGRTMAX, SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                           SIGABRT, SIGTRAP, SIGSYS),
                         [](const ::testing::TestParamInfo<int>& p) { return signalName(p.param); });

// As nohup leaves SIGHUP: a signal ignored by whoever started the game stays ignored.
TEST(RealTerminal, ASignalIgnoredAtTheStartStaysIgnored) {
    DaxoRun run("/L1000", TmuxSession::Options{}, "sh -c 'trap \"\" USR1 HUP; exec \"$0\" \"$@\"'");
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    ASSERT_EQ(::kill(run.pid(), SIGUSR1), 0);
    ASSERT_EQ(::kill(run.pid(), SIGHUP), 0);
    EXPECT_FALSE(run.waitForExit(500ms)) << run.session.screen();
    expectAnOrdinaryEndFromTheMainMenu(run);
}

// --- Stopped and continued ---------------------------------------------------------

bool stopped(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::size_t end = line.rfind(')');
    return end != std::string::npos && line.size() > end + 2 && line[end + 2] == 'T';
}

std::string sttyOf(const std::string& tty, const std::string& option) {
    return runProcess({"stty", "-F", tty, option}).out;
}

class RealTerminalStop : public ::testing::TestWithParam<int> {};

// The pane's shell was started by tmux itself, so no shell controls the game:
// SIGTSTP alone would not stop it.
TEST_P(RealTerminalStop, GivesTheTerminalBackAndTakesItAgainOnContinue) {
    const int signal = GetParam();
    DaxoRun run("/L1000 /M");
    ASSERT_TRUE(run.session.waitFor("左クリック")) << run.session.screen();
    const std::string screen = run.session.screen();
    const std::string tty = run.session.pane("#{pane_tty}");
    const std::string raw = sttyOf(tty, "-g");
    ASSERT_NE(raw, run.sttyBefore() + "\n");

    ASSERT_EQ(::kill(run.pid(), signal), 0);
    ASSERT_TRUE(eventually([&] { return stopped(run.pid()); })) << "stopped";
    if (signal == SIGSTOP) {
        // Nothing can act on SIGSTOP; a shell takes the terminal back as it was.
        runProcess({"stty", "-F", tty, run.sttyBefore()});
        std::ofstream(tty) << "\x1b[?1006l\x1b[?1002l\x1b[?1049l" << std::flush;
    }
    EXPECT_EQ(sttyOf(tty, "-g"), run.sttyBefore() + "\n");
    EXPECT_TRUE(eventually([&] {
        return run.session.pane("#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}") ==
               "0000";
    })) << "the ordinary screen, no mouse reporting";

    ASSERT_EQ(::kill(run.pid(), SIGCONT), 0);
    EXPECT_TRUE(eventually([&] { return run.session.screen() == screen; })) << run.session.screen();
    EXPECT_EQ(run.session.pane("#{alternate_on}#{mouse_button_flag}#{mouse_sgr_flag}"), "111");
    EXPECT_EQ(sttyOf(tty, "-g"), raw) << "raw mode again";
    // In the mode the shell left, ESC would wait for an Enter.
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalAsItWas(run);
}

INSTANTIATE_TEST_SUITE_P(Signals, RealTerminalStop, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU, SIGSTOP),
                         [](const ::testing::TestParamInfo<int>& p) { return signalName(p.param); });

TEST(RealBinary, WithoutATerminalFailsWithOneLineAndLeavesTheTerminalAlone) {
    ProcessResult r = runProcess({DAXO_BINARY, "/L1000"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(RealBinary, HelpAndVersionNeedNoTerminal) {
    ProcessResult version = runProcess({DAXO_BINARY, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "DAXO 1.23\n");
    ProcessResult help = runProcess({DAXO_BINARY, "/M", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* sw : {"/L", "/M", "/B", "/V", "/F", "/?"})
        EXPECT_NE(help.out.find(sw), std::string::npos) << sw;
    EXPECT_EQ(help.err, "");
    // The DOS way to ask.
    ProcessResult dos = runProcess({DAXO_BINARY, "/?"});
    EXPECT_EQ(dos.exitCode, 0);
    EXPECT_EQ(dos.out, help.out);
    EXPECT_EQ(dos.err, "");
}

}  // namespace
}  // namespace daxo::e2e
