/*
 * Runs the answer check, the hint chooser and the printing of answer and problem sheets against a
 * scripted host, then compares the screen and the printer's bytes with sheets built by the test
 * helpers. Keys are queued before the call, because the code under test reads them while it runs;
 * untilWaiting is used where a prompt has to be seen while it still stands. scriptDone then tells
 * whether the queued keys were used up. Settings, sheet options and the current problem are shared
 * state that each test sets before the call and often checks after it.
 */
#include "sheets/printing.h"

#include "board/glyphs.h"
#include "menus/count_menus.h"
#include "platform/platform.h"
#include "sheets/sheet_layout.h"
#include "sheets/sheet_support.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {
namespace {

const std::vector<int> Problem{2, 7, 1, 5, 8, 3};

class PrintingTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        setProblem(Problem);
    }
    // A batch of three problem sheets, each followed by its answer sheet, as the
    // printer gets it; ESC, when pressed, comes at the first look for a key.
    std::vector<Lines> printedBatchWithAnswers(bool esc = false) {
        sheetOptions.problemCount = 3;
        sheetOptions.withAnswers = 1;
        // The first Enter leaves the hint chooser and the second confirms the paper. An Esc queued
        // behind them therefore arrives once printing has begun, not at a prompt.
        host.press(keys::Enter).press(keys::Enter);
        if (esc) host.press(keys::Esc);
        printProblemSheets(problemMenu);
        return pagesOf(host.printer);
    }
    std::string margin() const {
        // Six digits give 39 - 12 = 27 spaces. With centring on, digitCount must not exceed 19: 20
        // would give -1, which is no valid string length.
        return std::string(sheetOptions.centreSheet == 1 ? 39 - 2 * settings.digitCount : 0, ' ');
    }
};

TEST_F(PrintingTest, AnswerCheckShowsOneRowPerKey) {
    for (int n : {4, 6}) {
        SCOPED_TRACE(n);
        setProblemOfLength(n);
        // Four digits take one key and six take three before the closing Enter. A key too many
        // would stay in the script and fail scriptDone.
        for (int i = 0; i < n - 3; ++i) host.type("x");
        host.press(keys::Enter);
        checkAnswersOnScreen();
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(host.printer, "");
        EXPECT_EQ(host.screen.text(24, 48, 21), "※ [実行]をおして ※ "_sj);
        EXPECT_EQ(host.screen.cell(24, 48).attributes, attributesOf(Style::BrightYellow));
    }
}

TEST_F(PrintingTest, AnswerCheckWaitsAfterTheFirstRowWithTheWholeFrameShown) {
    setProblemOfLength(19);
    untilWaiting([] { checkAnswersOnScreen(); });
    EXPECT_EQ(host.screen.text(15, 9, 64),
              "  ◆答えの確認◆    何かキーをおすごとに、次の行を表示します。  "_sj);
    EXPECT_EQ(host.screen.cell(15, 9).attributes, attributesOf(Style::Cyan));
    EXPECT_EQ(host.screen.rowText(24), "") << "row 2 waits for a key";
    Lines screen;
    for (int row = 19; row <= 23; ++row) screen.push_back(host.screen.rowText(row));
    Lines sheet = answerSheetOf(currentProblem());
    ASSERT_EQ(sheet[4].size(), 79u);
    EXPECT_EQ(screen, Lines(sheet.begin() + 4, sheet.begin() + 9));
}

TEST_F(PrintingTest, EscInTheAnswerCheckLetsTheRestFollowAndEnterClosesIt) {
    setProblemOfLength(8);
    // The sheet's own look for a key would take what comes early; these come once it is complete.
    host.type("x").type(keys::Esc).after(1000).type("y").press(keys::Enter);
    checkAnswersOnScreen();
    EXPECT_TRUE(host.scriptDone()) << "y does not close the check, Enter does";
    EXPECT_EQ(gameState.abortRequested, 1);
}

TEST_F(PrintingTest, PrintingTheAnswerSheet) {
    host.press(keys::Enter);
    printAnswerSheet();
    EXPECT_EQ(pagesOf(host.printer), std::vector<Lines>{answerSheetOf(Problem)});
    // The choice of the printer stays set after a complete print; the tests with Esc expect 0
    // here.
    EXPECT_EQ(sheetOptions.sheetOutput, 1);
}

TEST_F(PrintingTest, PromptsNameThePaperForTheWidth) {
    struct Case {
        int n;
        std::string_view paper;
    };
    // The cases stand on both sides of each change of paper, 19 to 20 and 23 to 24 digits, and at
    // 29 digits.
    for (Case c : {Case{19, "Ｂ５"_sj}, Case{20, "Ａ４"_sj}, Case{23, "Ａ４"_sj}, Case{24, "Ｂ４"_sj},
                   Case{29, "Ｂ４"_sj}}) {
        SCOPED_TRACE(c.n);
        setProblemOfLength(c.n);
        untilWaiting([] { printAnswerSheet(); });
        EXPECT_EQ(host.screen.text(15, 9, 64),
                  std::string("　◆答えの印刷◆　　"_sj) + std::string(c.paper) +
                      std::string("用紙をセットし、[実行]をおして下さい。　"_sj));
        // The ten full-width characters before the paper's name take 20 columns, so the name
        // starts at column 9 + 20 = 29.
        EXPECT_EQ(host.screen.cell(15, 29).attributes, attributesOf(Style::BrightOnYellow));
    }
}

TEST_F(PrintingTest, EscAtTheConfirmationShowsTheSheetWithoutPrinting) {
    host.press(keys::Esc);
    printAnswerSheet();
    EXPECT_EQ(host.printer, "");
    EXPECT_EQ(gameState.abortRequested, 1);
    EXPECT_EQ(sheetOptions.sheetOutput, 0);
    EXPECT_TRUE(host.scriptDone());
    // currentRow counts from 1, and the last row of the triangle has a single digit. For 2 7 1 5 8
    // 3 that is 0, from 4 + 6, so the work went down to the bottom row.
    EXPECT_EQ(currentRow[1], triangleOf(Problem).back()[0]) << "the sheet was still made on the screen";
}

TEST_F(PrintingTest, KeysTypedAheadNeverConfirm) {
    // The Enter comes in the same press as the x, behind it, and must not count as the answer to
    // the prompt. The separate Esc is what ends the wait.
    host.press("x\r").press(keys::Esc);
    printAnswerSheet();
    EXPECT_EQ(host.printer, "");
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(PrintingTest, HintChooserStepsThroughTheDigitsAndNone) {
    struct Case {
        int start;
        std::string keys;
        int result;
    };
    const std::string right(keys::Right), left(keys::Left);
    // The values form a ring of 0 to 10, where 10 is no hint: right from 10 gives 0 and left from
    // 0 gives 10. \x0c acts as right and \b as left, while other keys change nothing.
    for (const Case& c : {Case{9, right, 10}, Case{9, right + right, 0}, Case{0, left, 10},
                          Case{0, left + left, 9}, Case{4, "\x0c", 5}, Case{4, "\b", 3}, Case{4, "q7", 4}}) {
        SCOPED_TRACE(c.keys);
        sheetOptions.hintDigit = c.start;
        // An arrow is two bytes starting with \x1b and has to go out in one press, or its first
        // byte would arrive alone as Esc. Other keys are single bytes.
        for (std::size_t i = 0; i < c.keys.size(); i += c.keys[i] == '\x1b' ? 2 : 1)
            host.press(std::string_view(c.keys).substr(i, c.keys[i] == '\x1b' ? 2 : 1));
        host.press(keys::Enter);
        chooseHintDigit();
        EXPECT_EQ(sheetOptions.hintDigit, c.result);
        EXPECT_EQ(host.screen.text(17, 35, 14), std::string(14, ' '));
        EXPECT_EQ(gameState.abortRequested, 0);
    }
}

TEST_F(PrintingTest, HintChooserShowsItsPromptAndTheValue) {
    sheetOptions.hintDigit = 10;
    host.press(keys::Right);
    untilWaiting([] { chooseHintDigit(); });
    EXPECT_EQ(host.screen.text(15, 9, 67),
              "　　　　　　　  ◆ヒントにする数字を指定できます◆　　　　　　　　 "_sj);
    EXPECT_EQ(host.screen.cell(15, 9).attributes, attributesOf(Style::Cyan));
    EXPECT_EQ(host.screen.text(17, 35, 14), "[←]  ０  [→]"_sj);
    EXPECT_EQ(host.screen.cell(17, 35).attributes, attributesOf(Style::BrightYellow));
    // The digit starts at column 41, after the four columns of [←] and two spaces, so the
    // highlight already covers the space before it.
    EXPECT_EQ(host.screen.cell(17, 40).attributes, attributesOf(Style::BrightOnMagenta));
}

TEST_F(PrintingTest, EscInTheHintChooserPrintsNothingAndKeepsTheHint) {
    sheetOptions.hintDigit = 9;
    host.press(keys::Right).press(keys::Esc);
    printProblemSheets(problemMenu);
    // The step from 9 to 10 was taken before Esc and is not undone; Esc cancels the printing, not
    // the choice.
    EXPECT_EQ(sheetOptions.hintDigit, 10);
    EXPECT_EQ(gameState.abortRequested, 1);
    EXPECT_EQ(host.printer, "");
    EXPECT_EQ(host.screen.text(15, 9, 4), "　　"_sj) << "no printing prompt";
}

TEST_F(PrintingTest, BatchPrintsProblemAndAnswerPairsEachOnItsPage) {
    std::vector<Lines> pages = printedBatchWithAnswers();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(problemRowOf(pages[0]), Problem) << "the first sheet is the current problem";
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        // Problem sheets are on even pages and their answers on the odd page after. The later
        // problems are generated, so the digits are read off each problem page and the answers
        // worked out from them.
        EXPECT_EQ(pages[2 * p + 1], answerSheetOf(problemRowOf(pages[2 * p])));
        EXPECT_EQ(pages[2 * p], problemSheetOf(pages[2 * p + 1], 10, margin()));
    }
    EXPECT_NE(problemRowOf(pages[2]), problemRowOf(pages[0]));
    EXPECT_NE(problemRowOf(pages[4]), problemRowOf(pages[2]));
    EXPECT_EQ(currentProblem(), problemRowOf(pages[4])) << "the last problem stays the current one";
}

TEST_F(PrintingTest, RotatedHintsRunThroughNoneOnThePrinter) {
    setProblemOfLength(29);  // rows long enough to hold every digit
    sheetOptions.rotateHint = 1;
    sheetOptions.hintDigit = 9;
    std::vector<Lines> pages = printedBatchWithAnswers();
    ASSERT_EQ(pages.size(), 6u);
    const int hints[] = {9, 10, 0};
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(pages[2 * p], problemSheetOf(pages[2 * p + 1], hints[p])) << "sheet " << p + 1;
    // The hint moves on after the last sheet too: 9, 10 and 0 are printed, and 1 is left for the
    // next batch.
    EXPECT_EQ(sheetOptions.hintDigit, 1);
}

TEST_F(PrintingTest, EscDuringABatchStopsThePrinterForTheRest) {
    std::vector<Lines> pages = printedBatchWithAnswers(true);
    ASSERT_EQ(pages.size(), 1u);
    // This entry marks a page that was not ended by a form feed. It takes one place in the list,
    // hence the 1 in the size below.
    EXPECT_EQ(pages[0].front(), "<no form feed>");
    EXPECT_EQ(pages[0].size(), 1u + 4u + 3u + 2u) << "the first sheet up to its row 1";
    EXPECT_NE(currentProblem(), Problem) << "the other problems were still made";
    EXPECT_EQ(sheetOptions.sheetOutput, 0);
}

TEST_F(PrintingTest, EscAtTheBatchConfirmationShowsTheProblemSheetOnly) {
    sheetOptions.problemCount = 3;
    host.press(keys::Enter).press(keys::Esc);
    printProblemSheets(problemMenu);
    EXPECT_EQ(host.printer, "");
    // Three problems were asked for, but the first is still current, so no further one was
    // generated after Esc.
    EXPECT_EQ(currentProblem(), Problem);
    // triangleOf starts with the row below the problem, so for six digits index 3 is the row of
    // two. Here it is 4 6, and the 4 is expected after the frame's bar.
    EXPECT_EQ(host.screen.text(21, 36, 4),
              std::string("│"_sj) + std::string(fullWidthDigit(triangleOf(Problem)[3][0])))
        << "the row of two digits is on the screen";
}

}  // namespace
}  // namespace daxo
