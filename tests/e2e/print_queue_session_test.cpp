// The real binary printing on a real CUPS queue (a private cupsd whose queue
// writes to a file): the sheets of one print action arrive as one PDF job, and
// a stopped queue shows our message and leaves the sheets in DAXO_PRN.PDF.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/tmux_session.h"
#include "host/cups_server.h"
#include "host/print_fixtures.h"

namespace daxo::e2e {
namespace {

const std::string MenuBar = "[ESC]...おわり";
const std::string ProblemLabel = "問題の数列=>";
// The pane's lines come without their trailing spaces.
const std::string NotPrinted = " 印刷できずに DAXO_PRN.PDF に保存しました。[実行]をおして下さい。";

struct PrintCase {
    const char* name;
    std::vector<std::string> keys;  // in the print/file menu, up to the action's prompt
    // Then, once the problem menu has opened (it empties the keyboard as it
    // opens, so these wait for it), up to the prompt.
    std::vector<std::string> problemMenuKeys;
    std::string prompt;
    int pages;
    bool queueStopped;
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> ToTheProblemMenu = {"Right", "Right", "Right", "Right", "Enter"};
// Three problems, each with its answer sheet: down to " 作成問題数 ", 1 to 3,
// down to " 答えも作成 ", " する ".
const std::vector<std::string> ThreeProblemsWithAnswers = {"Down", "Right", "Right", "Down", "Down",
                                                           "Down", "Down",  "Right", "Enter"};

class RealTerminalPrintQueue : public ::testing::TestWithParam<PrintCase> {
protected:
    void SetUp() override { cupsd.setUpDefaultQueue(); }

    CupsServer cupsd;
    PreparedDirectory cwd{""};
};

TEST_P(RealTerminalPrintQueue, OneActionIsOneJobOfItsSheets) {
    const PrintCase& c = GetParam();
    if (c.queueStopped) { ASSERT_TRUE(cupsd.admin({"cupsdisable", "-h", cupsd.socket(), "daxo"})); }
    DaxoRun run("/L1000", inDirectory(cwd.path(), {{"DAXO_PRINTER", "queue"},
                                                   {"CUPS_SERVER", cupsd.socket()},
                                                   {"CUPS_SERVERROOT", cupsd.dir.path().string()},
                                                   {"HOME", cwd.path()},
                                                   {"LPDEST", ""},
                                                   {"PRINTER", ""}}));
    const TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendKeys("Tab");
    ASSERT_TRUE(s.waitFor(ProblemLabel)) << s.screen();
    const std::vector<int> problem = fullWidthDigitsIn(row(s.screen(), 23));
    ASSERT_GE(problem.size(), 4u) << s.screen();
    for (const std::string& key : c.keys) s.sendKeys(key);
    if (!c.problemMenuKeys.empty()) {
        ASSERT_TRUE(s.waitFor("問題作成メニュー")) << s.screen();
        for (const std::string& key : c.problemMenuKeys) s.sendKeys(key);
    }
    ASSERT_TRUE(s.waitFor(c.prompt)) << s.screen();
    s.sendKeys("Enter");

    std::filesystem::path kept = std::filesystem::path(cwd.path()) / "DAXO_PRN.PDF";
    std::filesystem::path sheets = c.queueStopped ? kept : cupsd.output();
    if (c.queueStopped) {
        // On the prompt line of the title, not over the sheet.
        ASSERT_TRUE(eventually([&] { return row(s.screen(), 15).find(NotPrinted) != std::string::npos; }))
            << s.screen();
        EXPECT_NE(s.screen().find("DAXO v1.23"), std::string::npos) << s.screen();
        s.sendKeys("Enter");
    }
    ASSERT_TRUE(s.waitFor(ProblemLabel)) << "the menu is back\n" << s.screen();
    ASSERT_TRUE(cupsd.idle()) << "no job is left in the queue";
    EXPECT_EQ(cupsd.completedJobs(), c.queueStopped ? 0 : 1);
    if (!c.queueStopped) { EXPECT_EQ(cupsd.jobMedia(1), "jis_b5_182x257mm") << "the paper the prompt names"; }
    EXPECT_EQ(std::filesystem::exists(kept), c.queueStopped);
    EXPECT_EQ(std::filesystem::exists(cupsd.output()), !c.queueStopped);

    EXPECT_EQ(pdfPages(sheets).count, c.pages);
    std::vector<int> printed = fullWidthDigitsIn(pdfText(sheets, 1));
    printed.resize(std::min(printed.size(), problem.size()));
    EXPECT_EQ(printed, problem) << pdfText(sheets, 1);

    s.sendKeys("Escape");
    ASSERT_TRUE(s.waitForAbsence(ProblemLabel)) << "the main menu is back\n" << s.screen();
    expectAnOrdinaryEndFromTheMainMenu(run);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RealTerminalPrintQueue,
    ::testing::Values(
        PrintCase{"AnswerSheet", {"Right", "Right", "Right", "Enter"}, {}, "答えの印刷◆", 1, false},
        PrintCase{"ThreeProblemsWithAnswers", ToTheProblemMenu, ThreeProblemsWithAnswers, "問題の印刷◆", 6,
                  false},
        PrintCase{"ThreeProblemsOnAStoppedQueue", ToTheProblemMenu, ThreeProblemsWithAnswers, "問題の印刷◆",
                  6, true}),
    [](const ::testing::TestParamInfo<PrintCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace daxo::e2e
