// The real binary in a directory someone else may have prepared: a read-only
// DAXO.CFG, a second copy of the game saving at the same moment, links planted
// under the names of the output files, DAXO.CFG as a link to the player's own
// settings; and where the printed pages went, told on the screen.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/harness.h"

namespace daxo::e2e {
namespace {

namespace fs = std::filesystem;

const std::string MenuBar = "[ESC]...おわり";
const std::string ProblemLabel = "問題の数列=>";
const std::string UnopenedFile = "オープンされていないファイルをアクセスしました。";

// Record mode "今回だけ" in the file: the end of the run saves it with 0 there.
const std::string OldConfig = configFile(8, 0, 1, 1, 2, 0, 0, 1, 1000);
std::string savedConfig(int timerAdjust) { return configFile(8, 0, 1, 0, 2, 0, 0, 1, timerAdjust); }

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

// No print queue and none of the user's own CUPS settings.
std::map<std::string, std::string> withoutAQueue(const std::string& directory, const std::string& printer) {
    return {{"DAXO_PRINTER", printer},
            {"CUPS_SERVER", directory + "/no-cupsd.sock"},
            {"CUPS_SERVERROOT", directory},
            {"HOME", directory},
            {"LPDEST", ""},
            {"PRINTER", ""}};
}

// Root writes any file whatever its mode, so the game runs as "nobody" in a
// directory of that user's own, from a copy of the program that user can run
// when the build's cannot be reached (a checkout in root's 0700 home folder).
// The launcher is empty when that cannot be done, with the reason.
class AsAnOrdinaryUser {
public:
    explicit AsAnOrdinaryUser(const std::string& directory) {
        if (geteuid() != 0) return;
        const passwd* nobody = getpwnam("nobody");
        const group* nogroup = getgrnam("nogroup");
        if (!nobody || !nogroup) {
            reason = "there is no user nobody or group nogroup to run the game as";
            return;
        }
        const std::vector<std::string> asNobody = {"setpriv", "--reuid=nobody", "--regid=nogroup",
                                                   "--clear-groups"};
        auto nobodyRuns = [&](std::vector<std::string> command) {
            command.insert(command.begin(), asNobody.begin(), asNobody.end());
            return runProcess(command).exitCode == 0;
        };
        if (!nobodyRuns({"true"})) {
            reason = "setpriv cannot take root's privileges away here";
            return;
        }
        if (!nobodyRuns({"test", "-x", program})) {
            copy_ = std::make_unique<PreparedDirectory>("");
            program = copy_->path() + "/daxo";
            std::error_code error;
            fs::copy_file(DAXO_BINARY, program, error);
            if (error || chmod(copy_->path().c_str(), 0755) != 0 || chmod(program.c_str(), 0755) != 0 ||
                !nobodyRuns({"test", "-x", program})) {
                reason = "the user nobody cannot run " + std::string(DAXO_BINARY) + " nor a copy of it";
                return;
            }
        }
        for (const auto& entry : fs::recursive_directory_iterator(directory))
            if (lchown(entry.path().c_str(), nobody->pw_uid, nogroup->gr_gid) != 0) reason = "chown failed";
        if (lchown(directory.c_str(), nobody->pw_uid, nogroup->gr_gid) != 0) reason = "chown failed";
        if (reason.empty()) launcher = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    }
    std::string launcher, reason;
    std::string program = DAXO_BINARY;

private:
    std::unique_ptr<PreparedDirectory> copy_;
};

TEST(RealTerminalReadOnlyConfig, IsNotReplacedAndTheFirstWriteIsTheFatalStop) {
    PreparedDirectory cwd(OldConfig);
    const std::string config = cwd.path() + "/DAXO.CFG";
    ASSERT_EQ(chmod(config.c_str(), 0444), 0);
    AsAnOrdinaryUser user(cwd.path());
    if (!user.reason.empty()) GTEST_SKIP() << user.reason;
    DaxoRun run("", inDirectory(cwd.path()), user.launcher, user.program);
    ASSERT_NO_FATAL_FAILURE(expectTheSaveAtTheEndToBeTheFatalStop(run));
    EXPECT_EQ(fileIn(cwd.path(), "DAXO.CFG"), OldConfig);
    EXPECT_EQ(modeOf(config) & 07777, 0444u);
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 1) << "no new file is left";
}

// Each save is held a second and a half before its new file is made durable,
// so the two are under way together.
TEST(RealTerminalTwoSaves, AtOnceBothEndNormallyAndDaxoCfgIsOneOfThemWhole) {
    if (runProcess({"strace", "-qqq", "-o", "/dev/null", "true"}).exitCode != 0)
        GTEST_SKIP() << "strace cannot trace a program here (no ptrace)";
    PreparedDirectory cwd(OldConfig);
    const std::string slowSave =
        "strace -qqq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=1500000";
    // The leak check of a sanitizer build cannot run under a tracer.
    const auto options = inDirectory(cwd.path(), {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    DaxoRun first("/L1001", options, slowSave);
    DaxoRun second("/L1002", options, slowSave);
    ASSERT_TRUE(first.session.waitFor(MenuBar)) << first.session.screen();
    ASSERT_TRUE(second.session.waitFor(MenuBar)) << second.session.screen();
    first.session.sendKeys("Escape");
    second.session.sendKeys("Escape");
    ASSERT_TRUE(first.waitForExit()) << first.session.screen();
    ASSERT_TRUE(second.waitForExit()) << second.session.screen();

    EXPECT_EQ(first.exitStatus(), 0) << first.session.screen();
    EXPECT_EQ(second.exitStatus(), 0) << second.session.screen();
    const std::string saved = fileIn(cwd.path(), "DAXO.CFG");
    EXPECT_TRUE(saved == savedConfig(1001) || saved == savedConfig(1002)) << saved;
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path()), {}), 1) << "no new file is left";
}

// Keys sent once the screen shows a text (every prompt empties the keyboard first).
struct Step {
    std::string shown;
    std::vector<std::string> keys;
};

// An output file of the game, and the steps from the main menu that write it.
struct OutputFile {
    const char* name;
    std::vector<Step> steps;
    std::string printer;  // DAXO_PRINTER
};

void PrintTo(const OutputFile& f, std::ostream* os) { *os << f.name; }

// Print/file menu item 3, the creation menu's keys, its [実行] and the confirmation.
std::vector<Step> problemFiles(std::vector<std::string> creationMenuKeys) {
    creationMenuKeys.push_back("Enter");
    return {{MenuBar, {"Tab"}},
            {ProblemLabel, {"Right", "Right", "Enter"}},
            {"問題作成メニュー", creationMenuKeys},
            {"問題のファイル作成◆", {"Enter"}}};
}

// Print/file menu item 2 or 4 and the confirmation.
std::vector<Step> answerAction(int rights, const std::string& prompt) {
    return {{MenuBar, {"Tab"}},
            {ProblemLabel, std::vector<std::string>(rights, "Right")},
            {ProblemLabel, {"Enter"}},
            {prompt, {"Enter"}}};
}

class RealTerminalPlantedLink : public ::testing::TestWithParam<OutputFile> {};

// Someone else's file, linked (symbolically or as a second name) at the output's
// name: it is not written through, and the write is the fatal stop.
void expectAPlantedLinkKept(const OutputFile& f, bool symbolic) {
    PreparedDirectory cwd(""), elsewhere("");
    const std::string victim = elsewhere.path() + "/someone-elses.txt";
    writeFile(victim, "someone else's file\n");
    if (symbolic)
        fs::create_symlink(victim, cwd.path() + "/" + f.name);
    else
        fs::create_hard_link(victim, cwd.path() + "/" + f.name);
    DaxoRun run("/L1000", inDirectory(cwd.path(), withoutAQueue(cwd.path(), f.printer)));
    for (const Step& step : f.steps) {
        ASSERT_TRUE(run.session.waitFor(step.shown)) << run.session.screen();
        for (const std::string& key : step.keys) run.session.sendKeys(key);
    }
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();

    EXPECT_EQ(run.exitStatus(), 1);
    expectTerminalAsItWas(run);
    EXPECT_NE(run.session.screen().find(UnopenedFile), std::string::npos) << run.session.screen();
    EXPECT_EQ(fileIn(elsewhere.path(), "someone-elses.txt"), "someone else's file\n");
    if (symbolic)
        EXPECT_TRUE(fs::is_symlink(cwd.path() + "/" + f.name));
    else
        EXPECT_EQ(fs::hard_link_count(victim), 2u);
}

TEST_P(RealTerminalPlantedLink, IsNotWrittenThroughAndTheWriteIsTheFatalStop) {
    expectAPlantedLinkKept(GetParam(), true);
}

TEST_P(RealTerminalPlantedLink, AsASecondNameIsNotWrittenThroughAndTheWriteIsTheFatalStop) {
    expectAPlantedLinkKept(GetParam(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RealTerminalPlantedLink,
    ::testing::Values(OutputFile{"DAXO_A.TXT", answerAction(1, "答えのファイル作成◆"), ""},
                      OutputFile{"DAXO_Q.TXT", problemFiles({}), ""},
                      // One file per problem: down to " 作成ﾌｧｲﾙ数 ", "問題数分".
                      OutputFile{"DAXO_Q01.TXT",
                                 problemFiles({"Down", "Down", "Down", "Down", "Down", "Down", "Left"}), ""},
                      OutputFile{"DAXO_PRN.PDF", answerAction(3, "答えの印刷◆"), "pdf"},
                      OutputFile{"DAXO_PRN.TXT", answerAction(3, "答えの印刷◆"), "text"}),
    [](const ::testing::TestParamInfo<OutputFile>& p) {
        std::string name = p.param.name;
        std::erase(name, '.');
        std::erase(name, '_');
        return name;
    });

TEST(RealTerminalConfigLink, StaysALinkAndTheFileItNamesGetsTheSettingsWithItsMode) {
    PreparedDirectory cwd("");
    fs::create_directory(cwd.path() + "/home");
    const std::string own = cwd.path() + "/home/daxo.cfg";
    writeFile(own, OldConfig);
    ASSERT_EQ(chmod(own.c_str(), 0600), 0);
    fs::create_symlink("home/daxo.cfg", cwd.path() + "/DAXO.CFG");
    DaxoRun run("/L1234", inDirectory(cwd.path()));
    expectAnOrdinaryEndFromTheMainMenu(run);

    EXPECT_TRUE(fs::is_symlink(cwd.path() + "/DAXO.CFG"));
    EXPECT_EQ(fileIn(cwd.path() + "/home", "daxo.cfg"), savedConfig(1234));
    EXPECT_EQ(modeOf(own) & 07777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(cwd.path() + "/home"), {}), 1) << "no new file is left";
}

// In a sticky folder that everyone may write (as /tmp), another user has
// linked DAXO.CFG to the player's own file: the save does not follow the link
// (the kernel's protected_symlinks would not either), and the file is as it was.
TEST(RealTerminalConfigLink, OfAnotherUserInASharedFolderIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "planting a link of another user needs root";
    PreparedDirectory shared(""), home("");
    const std::string own = home.path() + "/profile";
    writeFile(own, OldConfig);
    AsAnOrdinaryUser user(home.path());
    if (!user.reason.empty()) GTEST_SKIP() << user.reason;
    ASSERT_EQ(chmod(shared.path().c_str(), 01777), 0);
    const std::string link = shared.path() + "/DAXO.CFG";
    fs::create_symlink(own, link);
    ASSERT_EQ(lchown(link.c_str(), 1001, 1001), 0);
    DaxoRun run("/L1234", inDirectory(shared.path()), user.launcher, user.program);
    ASSERT_NO_FATAL_FAILURE(expectTheSaveAtTheEndToBeTheFatalStop(run));

    EXPECT_EQ(fileIn(home.path(), "profile"), OldConfig);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(std::distance(fs::directory_iterator(shared.path()), {}), 1) << "no new file is left";
    EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), {}), 1) << "no new file is left";
}

// The name the save's new file once had, taken by a link to another user's file.
TEST(RealTerminalLinkAtAFormerName, OfTheNewSettingsFileChangesNothingThere) {
    PreparedDirectory cwd(OldConfig), elsewhere("");
    const std::string victim = elsewhere.path() + "/someone-elses.txt";
    writeFile(victim, "someone else's file\n");
    fs::create_symlink(victim, cwd.path() + "/DAXO.CFG.NEW");
    DaxoRun run("", inDirectory(cwd.path()));
    expectAnOrdinaryEndFromTheMainMenu(run);

    EXPECT_EQ(fileIn(cwd.path(), "DAXO.CFG"), savedConfig(1000));
    EXPECT_EQ(fileIn(elsewhere.path(), "someone-elses.txt"), "someone else's file\n");
    EXPECT_TRUE(fs::is_symlink(cwd.path() + "/DAXO.CFG.NEW"));
}

// The pane's lines come without their trailing spaces.
void expectNoticeOnThePromptLine(const DaxoRun& run, const std::string& notice) {
    const TmuxSession& s = run.session;
    ASSERT_TRUE(eventually([&] { return row(s.screen(), 15).find(notice) != std::string::npos; }))
        << s.screen();
    EXPECT_NE(row(s.screen(), 10).find("DAXO v1.23"), std::string::npos) << "over the title\n" << s.screen();
    EXPECT_EQ(s.screen().find("┃"), std::string::npos) << "the sheet is gone\n" << s.screen();
    s.sendKeys("Enter");
}

TEST(RealTerminalPrintNotice, TellsWhereThePagesWentOnThePromptLine) {
    PreparedDirectory cwd("");
    DaxoRun run("/L1000", inDirectory(cwd.path(), withoutAQueue(cwd.path(), "pdf")));
    const TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendKeys("Tab");
    // The menu empties the keyboard as it opens: the rest waits for it.
    ASSERT_TRUE(s.waitFor(ProblemLabel)) << s.screen();
    for (const char* key : {"Right", "Right", "Right", "Enter"}) s.sendKeys(key);
    ASSERT_TRUE(s.waitFor("答えの印刷◆")) << s.screen();
    s.sendKeys("Enter");
    expectNoticeOnThePromptLine(run, " DAXO_PRN.PDF に保存しました。[実行]をおして下さい。");
    ASSERT_TRUE(s.waitFor(ProblemLabel)) << "the menu is back\n" << s.screen();
    EXPECT_TRUE(fs::exists(cwd.path() + "/DAXO_PRN.PDF"));
    s.sendKeys("Escape");
    ASSERT_TRUE(s.waitForAbsence(ProblemLabel)) << s.screen();
    expectAnOrdinaryEndFromTheMainMenu(run);
}

TEST(RealTerminalPrintNotice, ASettingThatNamesNoPrinterIsToldAtTheFirstJob) {
    PreparedDirectory cwd("");
    DaxoRun run("/L1000", inDirectory(cwd.path(), withoutAQueue(cwd.path(), "lpr")));
    const TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    for (int job = 1; job <= 2; ++job) {
        s.sendKeys("Tab");
        ASSERT_TRUE(s.waitFor(ProblemLabel)) << s.screen();
        for (const char* key : {"Right", "Right", "Right", "Enter"}) s.sendKeys(key);
        ASSERT_TRUE(s.waitFor("答えの印刷◆")) << s.screen();
        s.sendKeys("Enter");
        // Told once; unknown, the setting acts as unset: no queue, so the pages are kept.
        if (job == 1)
            expectNoticeOnThePromptLine(run, " DAXO_PRINTER=lpr は分かりません。[実行]をおして下さい。");
        expectNoticeOnThePromptLine(run, " DAXO_PRN.PDF に保存しました。[実行]をおして下さい。");
        ASSERT_TRUE(s.waitFor(ProblemLabel)) << s.screen();
        s.sendKeys("Escape");
        ASSERT_TRUE(s.waitForAbsence(ProblemLabel)) << s.screen();
    }
    expectAnOrdinaryEndFromTheMainMenu(run);
}

}  // namespace
}  // namespace daxo::e2e
