// A sheet batch to files from the real binary in a real terminal.
#include "e2e/tmux_session.h"
#include "sheets/sheet_support.h"
#include "state/sheet_options.h"

namespace daxo {
namespace {

using e2e::DaxoRun;
using e2e::fileIn;

const std::string ProblemLabel = "問題の数列=>";

// The digits after the problem line's label on a screen read from the terminal.
std::vector<int> problemShownOn(const std::string& screen) {
    std::vector<int> digits;
    const std::string_view zero = "０";  // UTF-8: EF BC 90 … EF BC 99
    std::size_t at = screen.find(ProblemLabel);
    if (at == std::string::npos) return digits;
    // Reads three bytes a digit for as long as EF BC goes before the third: ７ (EF BC 97) gives
    // 0x97 − 0x90 = 7, while ？ (EF BC 9F) gives 15 and ends the row.
    for (at += ProblemLabel.size(); screen.compare(at, 2, zero.substr(0, 2)) == 0; at += 3) {
        int d = static_cast<unsigned char>(screen[at + 2]) - static_cast<unsigned char>(zero[2]);
        if (d < 0 || d > 9) break;
        digits.push_back(d);
    }
    return digits;
}

class RealTerminalSheetFiles : public SheetTest {};

TEST_F(RealTerminalSheetFiles, TwoProblemsWithAnswersFromTheMenuLandInTheFiles) {
    DaxoRun run("/L1000");
    ASSERT_TRUE(run.session.waitFor("[ESC]...おわり")) << run.session.screen();
    run.session.sendKeys("Tab");
    ASSERT_TRUE(run.session.waitFor(ProblemLabel)) << run.session.screen();
    // Read now, because the problem line goes away during the batch and comes back with the second
    // problem.
    const std::vector<int> first = problemShownOn(run.session.screen());
    ASSERT_EQ(first.size(), 4u) << run.session.screen();

    for (const char* key : {"Right", "Right", "Enter"}) run.session.sendKeys(key);
    ASSERT_TRUE(run.session.waitFor("問題作成メニュー")) << run.session.screen();
    for (const char* key : {"Down", "Right", "Down", "Down", "Down", "Down", "Right", "Enter"})
        run.session.sendKeys(key);  // two problems, with answers
    ASSERT_TRUE(run.session.waitFor("問題のファイル作成")) << run.session.screen();
    // Without this wait the later one for the label could be met by the old line, and the first
    // problem would be read twice.
    ASSERT_TRUE(run.session.waitForAbsence(ProblemLabel)) << run.session.screen();
    run.session.sendKeys("Enter");
    // The problem line comes back once the files are closed, showing the last problem.
    ASSERT_TRUE(run.session.waitFor(ProblemLabel)) << run.session.screen();
    const std::vector<int> second = problemShownOn(run.session.screen());
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.session.waitFor("[ESC]...おわり")) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 0);

    const Lines problems = linesOf(fileIn(run.session.directory(), "DAXO_Q.TXT"));
    const Lines answers = linesOf(fileIn(run.session.directory(), "DAXO_A.TXT"));
    // A sheet of 4 digits has 2 × 4 + 8 = 16 lines, so two make 32.
    ASSERT_EQ(problems.size(), 32u);
    ASSERT_EQ(answers.size(), 32u);
    // Set in the test's own process, where the expected sheets are built; the game ran as another
    // process and does not see it.
    sheetOptions.centreSheet = 0;
    const std::vector<int> shown[] = {first, second};
    for (std::size_t p = 0; p < 2; ++p) {
        SCOPED_TRACE(p + 1);
        Lines answer(answers.begin() + 16 * static_cast<std::ptrdiff_t>(p),
                     answers.begin() + 16 * static_cast<std::ptrdiff_t>(p + 1));
        Lines problem(problems.begin() + 16 * static_cast<std::ptrdiff_t>(p),
                      problems.begin() + 16 * static_cast<std::ptrdiff_t>(p + 1));
        EXPECT_EQ(answer, answerSheetOf(shown[p]));
        // The expected problem sheet is worked out from the answer sheet compared just before.
        EXPECT_EQ(problem, problemSheetOf(answer, 10));
    }
}

}  // namespace
}  // namespace daxo
