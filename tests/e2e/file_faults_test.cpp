// The real binary writing real files when the medium fails it or the program
// is killed: DAXO.CFG is the old file or the new one, whole, and a file that
// could not be written is never reported as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/scratch_filesystem.h"
#include "e2e/tmux_session.h"
#include "e2e/whole_sheets.h"
#include "support/harness.h"

namespace daxo::e2e {
namespace {

const std::string MenuBar = "[ESC]...おわり";

// Record mode "今回だけ" in the file: the end of the run saves, and the saved
// file differs from this one in that line only.
const std::string OldConfig = configFile(8, 0, 1, 1, 2, 0, 0, 1, 1000);
const std::string NewConfig = configFile(8, 0, 1, 0, 2, 0, 0, 1, 1000);

// The new settings files of a save, written beside DAXO.CFG, that are still there.
int newFilesLeftIn(const std::string& directory) {
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().starts_with("DAXO.CFG.")) ++left;
    return left;
}

void expectOldConfigKept(const std::string& directory) {
    EXPECT_EQ(fileIn(directory, "DAXO.CFG"), OldConfig);
    EXPECT_EQ(newFilesLeftIn(directory), 0) << "the half-made file is removed";
}

struct MediumFault {
    const char* name;
    bool (ScratchFilesystem::*make)();
};

void PrintTo(const MediumFault& f, std::ostream* os) { *os << f.name; }

class RealTerminalSaveFault : public ::testing::TestWithParam<MediumFault> {};

TEST_P(RealTerminalSaveFault, KeepsTheOldSettingsAndEndsWithTheFatalMessage) {
    ScratchFilesystem fs;
    std::ofstream(fs.path() + "/DAXO.CFG", std::ios::binary) << OldConfig;
    if (!(fs.*GetParam().make)()) GTEST_SKIP() << fs.skipReason();
    DaxoRun run("", inDirectory(fs.path()), fs.launcher());
    ASSERT_NO_FATAL_FAILURE(expectTheSaveAtTheEndToBeTheFatalStop(run));
    expectOldConfigKept(fs.path());
}

INSTANTIATE_TEST_SUITE_P(Media, RealTerminalSaveFault,
                         ::testing::Values(MediumFault{"ReadOnlyDirectory", &ScratchFilesystem::makeReadOnly},
                                           MediumFault{"FullDisk", &ScratchFilesystem::makeFull},
                                           MediumFault{"FileSizeLimit", &ScratchFilesystem::limitFileSize}),
                         [](const ::testing::TestParamInfo<MediumFault>& p) {
                             return std::string(p.param.name);
                         });

// From the main menu to the confirmation of a batch of problem files.
void askForProblemFiles(const TmuxSession& s, const std::vector<std::string>& creationMenuKeys) {
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendKeys("Tab");
    ASSERT_TRUE(s.waitFor("問題の数列=>")) << s.screen();
    for (const char* key : {"Right", "Right", "Enter"}) s.sendKeys(key);
    ASSERT_TRUE(s.waitFor("問題作成メニュー")) << s.screen();
    for (const std::string& key : creationMenuKeys) s.sendKeys(key);
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("問題のファイル作成")) << s.screen();
}

TEST(RealTerminalSheetFault, ASheetFileOnAFullDiskIsNotReportedAsWrittenAndTheOldPairStays) {
    ScratchFilesystem fs;
    const std::string oldProblems = "old problems\r\n", oldAnswers = "old answers\r\n";
    std::ofstream(fs.path() + "/DAXO_Q.TXT", std::ios::binary) << oldProblems;
    std::ofstream(fs.path() + "/DAXO_A.TXT", std::ios::binary) << oldAnswers;
    fs.makeFull();
    DaxoRun run("/L1000", inDirectory(fs.path()), fs.launcher());
    // Three problems with their answers, in one file each.
    askForProblemFiles(run.session, {"Down", "Left", "Down", "Down", "Down", "Down", "Right"});
    run.session.sendKeys("Enter");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();

    EXPECT_EQ(run.exitStatus(), 1);
    expectTerminalAsItWas(run);
    const std::string screen = run.session.screen();
    EXPECT_NE(screen.find("ファイル DAXO_Q.TXT に書き込めませんでした。"), std::string::npos) << screen;
    EXPECT_EQ(fileIn(fs.path(), "DAXO_Q.TXT"), oldProblems);
    EXPECT_EQ(fileIn(fs.path(), "DAXO_A.TXT"), oldAnswers);
    for (const auto& entry : std::filesystem::directory_iterator(fs.path()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".NEW")) << entry.path();
}

// 99 problems with their answers, each sheet pausing between its rows, ended
// by a signal once a few sheets are made and one is in the making.
void endABatchBy(const DaxoRun& run, int signal) {
    askForProblemFiles(run.session, {"Down", "Left", "Down", "Down", "Down", "Down", "Right"});
    run.session.sendKeys("Enter");
    ASSERT_TRUE(run.session.waitFor("┗━")) << "the first sheet is made\n" << run.session.screen();
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(::kill(run.pid(), signal), 0);
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
}

class RealTerminalKilledInABatch : public ::testing::TestWithParam<int> {};

TEST_P(RealTerminalKilledInABatch, LeavesDaxoCfgAsItWasAndTheFilesOnWholeSheets) {
    PreparedDirectory cwd(OldConfig);
    DaxoRun run("", inDirectory(cwd.path()));
    ASSERT_NO_FATAL_FAILURE(endABatchBy(run, GetParam()));

    EXPECT_EQ(run.exitStatus(), 128 + GetParam());
    expectOldConfigKept(cwd.path());
    if (GetParam() == SIGKILL) return;
    expectTerminalAsItWas(run);
    expectWholeSheets(cwd.path());
}

INSTANTIATE_TEST_SUITE_P(Signals, RealTerminalKilledInABatch,
                         ::testing::Values(SIGTERM, SIGHUP, SIGINT, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(sigabbrev_np(p.param));
                         });

// Whatever sheet was in the making, both files end on the last problem whose
// sheets were both made: as many whole sheets in each.
TEST(RealTerminalTerminatedInABatch, BothFilesEndOnTheSameWholeSheets) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        PreparedDirectory cwd(OldConfig);
        DaxoRun run("/L" + std::to_string(1000 + 150 * attempt), inDirectory(cwd.path()));
        ASSERT_NO_FATAL_FAILURE(endABatchBy(run, SIGTERM));
        EXPECT_EQ(run.exitStatus(), 128 + SIGTERM);
        constexpr int SheetLines = 2 * 8 + 8;
        const int q = linesIn(fileIn(cwd.path(), "DAXO_Q.TXT")),
                  a = linesIn(fileIn(cwd.path(), "DAXO_A.TXT"));
        EXPECT_GE(a, SheetLines) << "the sheets made before the signal are there";
        EXPECT_EQ(q % SheetLines, 0) << q << " lines";
        EXPECT_EQ(a % SheetLines, 0) << a << " lines";
        EXPECT_EQ(q, a);
    }
}

// A signal sent by the tracer as the program enters a system call of the save.
struct SaveInterruption {
    const char* name;
    int signal;
    std::string tracerOptions;
    bool newFileInPlace;
};

void PrintTo(const SaveInterruption& c, std::ostream* os) { *os << c.name; }

class RealTerminalKilledInASave : public ::testing::TestWithParam<SaveInterruption> {};

TEST_P(RealTerminalKilledInASave, LeavesTheOldDaxoCfgOrTheNewOneWhole) {
    if (runProcess({"strace", "-qqq", "-o", "/dev/null", "true"}).exitCode != 0)
        GTEST_SKIP() << "strace cannot trace a program here (no ptrace)";
    const SaveInterruption& c = GetParam();
    PreparedDirectory cwd(OldConfig);
    const std::string sig = sigabbrev_np(c.signal);
    DaxoRun run("", inDirectory(cwd.path()),
                "strace -qqq -o /dev/null " + c.tracerOptions + ":signal=" + sig);
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();

    EXPECT_EQ(run.exitStatus(), 128 + c.signal);
    EXPECT_EQ(fileIn(cwd.path(), "DAXO.CFG"), c.newFileInPlace ? NewConfig : OldConfig);
    // A killed program cannot remove its half-made file; one that ends by a
    // signal it takes finishes the save first.
    if (c.signal != SIGKILL || c.newFileInPlace) { EXPECT_EQ(newFilesLeftIn(cwd.path()), 0); }
    if (c.signal != SIGKILL) expectTerminalAsItWas(run);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RealTerminalKilledInASave,
    ::testing::Values(
        // The first fsync makes the new file durable, the second the directory after the rename.
        SaveInterruption{"KilledBeforeTheNewFileIsInPlace", SIGKILL, "-e trace=fsync -e inject=fsync:when=1",
                         false},
        SaveInterruption{"KilledRenamingIt", SIGKILL,
                         "-e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2", false},
        SaveInterruption{"KilledAfterTheRename", SIGKILL, "-e trace=fsync -e inject=fsync:when=2", true},
        // The program takes SIGTERM, finishes the save and then ends by the signal.
        SaveInterruption{"TerminatedBeforeTheNewFileIsInPlace", SIGTERM,
                         "-e trace=fsync -e inject=fsync:when=1", true}),
    [](const ::testing::TestParamInfo<SaveInterruption>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace daxo::e2e
