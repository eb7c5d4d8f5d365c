/*
 * Drives the print/file menu, either through the whole program from the main menu or by calling
 * printMenu directly with a function that draws the title. Keys are queued in the host, which then
 * collects what comes out: the screen, the raw output stream, the written files and the print
 * jobs. The helpers turn these into item numbers, digits and pages, so that a test can compare the
 * problem shown on the menu with the one on the sheets. Failures to write are told by run
 * returning 1 and by a message in the output.
 */
#include "menus/print_menu.h"

#include "board/glyphs.h"
#include "frame/title.h"
#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "sheets/sheet_support.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {
namespace {

// Entry 0 is padding, so that items count from 1. The columns lie 13 apart, 12 for a text and 1
// for the separator after it.
constexpr int ItemColumns[] = {0, 9, 22, 35, 48, 61};

class PrintMenuTest : public SheetTest {
protected:
    // The items drawn highlighted on row 15.
    std::vector<int> highlightedItems() const {
        std::vector<int> items;
        for (int item = 1; item <= 5; ++item)
            if (host.screen.cell(15, ItemColumns[item]).attributes == attributesOf(Style::BrightOnCyan))
                items.push_back(item);
        return items;
    }
    std::string problemText() const {
        std::string digits;
        for (int i = 1; i <= settings.digitCount; ++i)
            digits += fullWidthDigit(problemDigits[static_cast<std::size_t>(i)]);
        return digits;
    }
    // Every problem the menu's problem line has shown, in order, as digits.
    std::vector<std::vector<int>> shownProblems() const {
        // Reads the output stream, not the screen, since a later problem is drawn over an earlier
        // one and only the stream keeps both.
        std::vector<std::vector<int>> problems;
        // The label is searched together with the style change behind it, so that a hit ends
        // exactly where the first digit begins.
        const std::string label(std::string("問題の数列=>"_sj) +
                                std::string(styleSequence(Style::BrightCyan, 1)));
        for (std::size_t at = host.output.find(label); at != std::string::npos;
             at = host.output.find(label, at + 1)) {
            std::vector<int> digits;
            // A digit is two bytes, the lead byte 82 and a trail byte counted up from that of
            // zero: 82 51 gives 51 - 4F = 2. The first byte that is no such lead byte ends the
            // problem.
            for (std::size_t i = at + label.size(); host.output.compare(i, 1, "\x82") == 0; i += 2)
                digits.push_back(host.output[i + 1] - "０"_sj[1]);
            problems.push_back(digits);
        }
        return problems;
    }
    // The pages of the one print job the program should have sent.
    std::vector<Lines> pagesOfTheJob() const {
        // A wrong job count is recorded without stopping the test, so the empty list below keeps
        // the first job from being read when there is none. Callers then stop at their own
        // assertion on the number of pages.
        EXPECT_EQ(host.printJobs.size(), 1u);
        return host.printJobs.empty() ? std::vector<Lines>{} : pagesOf(host.printJobs[0]);
    }
    // From the main menu into the print/file menu and onto an item.
    void openItem(int item) {
        // Relies on the menu opening on item 1, hence one Right less than the item's number.
        host.press(keys::Tab);
        for (int i = 1; i < item; ++i) host.press(keys::Right);
        host.press(keys::Enter);
    }
    std::size_t count(std::string_view text) const {
        std::size_t n = 0;
        for (std::size_t at = host.output.find(text); at != std::string::npos;
             at = host.output.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(PrintMenuTest, TabAtTheMainMenuShowsTheFiveItemsAndTheProblem) {
    host.press(keys::Tab);
    runUntilWaiting("/L1000");
    EXPECT_EQ(screenUtf8(15, 9, 64), " 画面で確認 : 答えをﾌｧｲﾙ : 問題をﾌｧｲﾙ : 答えの印刷 : 問題の印刷 ");
    for (int column : {21, 34, 47, 60})
        EXPECT_EQ(host.screen.cell(15, column).attributes, attributesOf(Style::Cyan));
    EXPECT_EQ(highlightedItems(), std::vector<int>{1});
    EXPECT_EQ(host.screen.text(23, 30, 12), "問題の数列=>"_sj);
    EXPECT_EQ(host.screen.text(23, 42, 8), problemText());
    EXPECT_EQ(host.screen.cell(23, 42).attributes, attributesOf(Style::BrightCyan));
    EXPECT_EQ(host.screen.text(24, 34, 12), "[TAB]...変更"_sj);
    EXPECT_EQ(host.screen.cell(24, 34).attributes, attributesOf(Style::Green));
}

TEST_F(PrintMenuTest, TheCursorMovesAlongTheLineAndStopsAtItsEnds) {
    struct Case {
        std::vector<std::string_view> keys;
        int item;
    };
    const std::vector<Case> cases{
        {{}, 1},
        {{keys::Left}, 1},
        {{keys::Right, keys::Right, keys::Right, keys::Right}, 5},
        {{keys::Right, keys::Right, keys::Right, keys::Right, keys::Right}, 5},
        {{"\x0c", "\x0c", "\b"}, 2},
    };
    // Each pass opens the menu anew on item 1. The last case shows it: coming from item 5, two
    // steps right and one left would end on 4, not 2. The control codes 0C and 08 act as Right and
    // Left there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (std::string_view key : c.keys) host.press(key);
        untilWaiting([] { printMenu(showTitle); });
        EXPECT_EQ(highlightedItems(), std::vector<int>{c.item});
        // This menu counts its cursor from 1, unlike the settings and problem-creation menus,
        // where the first item is 0.
        EXPECT_EQ(menuCursor, c.item);
    }
}

TEST_F(PrintMenuTest, TabMakesANewProblemInAutomaticMode) {
    settings.inputMode = 1;
    setProblem({2, 7, 1, 5, 8, 3});
    host.press(keys::Right).press(keys::Tab);
    untilWaiting([] { printMenu(showTitle); });
    EXPECT_NE(currentProblem(), (std::vector<int>{2, 7, 1, 5, 8, 3}));
    // The line is centred: six digits make it 24 columns wide from column 28, where four digits
    // take 20 from column 30. The digits follow the 12 columns of the label.
    EXPECT_EQ(host.screen.text(23, 28 + 12, 12), problemText());
    EXPECT_EQ(highlightedItems(), std::vector<int>{2});
}

TEST_F(PrintMenuTest, TabInKeyInputModeChangesNothing) {
    setProblem({2, 7, 1, 5, 8, 3});
    host.press(keys::Tab);
    untilWaiting([] { printMenu(showTitle); });
    EXPECT_EQ(currentProblem(), (std::vector<int>{2, 7, 1, 5, 8, 3}));
    // Equal digits alone would not rule out that the line was drawn again; a single label in the
    // output does.
    EXPECT_EQ(count("問題の数列=>"_sj), 1u);
    EXPECT_EQ(host.screen.text(24, 34, 12), std::string(12, ' ')) << "no [TAB] hint";
    EXPECT_EQ(host.output.find("[TAB]"), std::string::npos);
}

TEST_F(PrintMenuTest, AfterAnActionTheMenuComesBackOnItsItemOverAFreshTitle) {
    host.press(keys::Tab).press(keys::Right).press(keys::Enter).press(keys::Enter);
    runUntilWaiting("/L1000");
    Lines answer = linesOf(host.files["DAXO_A.TXT"]);
    ASSERT_EQ(answer.size(), 16u);
    EXPECT_EQ(answer[0], std::string("　　★ぽこたまるゲーム★ by QZ"_sj)) << "left-aligned";
    EXPECT_EQ(host.screen.text(10, 19, 44), std::string(bannerText));
    EXPECT_EQ(highlightedItems(), std::vector<int>{2});
    EXPECT_EQ(host.screen.text(23, 42, 8), problemText());
    // The file came out left-aligned although the option stands at 1 here, so the alignment used
    // for that sheet must not stay behind in the shared options.
    EXPECT_EQ(sheetOptions.centreSheet, 1);
    EXPECT_EQ(sheetOptions.printMenuChoice, 2);
    EXPECT_EQ(host.printJobs.size(), 1u) << "each action ends a print job";
}

TEST_F(PrintMenuTest, PrintingTheAnswerFromTheMenuThenLeaving) {
    host.press(keys::Tab);
    for (int i = 0; i < 3; ++i) host.press(keys::Right);
    // Keys that come while the sheet is printed are dropped, so these come later.
    host.press(keys::Enter).press(keys::Enter).after(100).press(keys::Esc).press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    std::vector<Lines> pages = pagesOfTheJob();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 16u);
    EXPECT_EQ(pages[0][0].substr(0, 33), std::string(31, ' ') + "\x81\x40") << "centred";
    EXPECT_EQ(pages[0].back(), "") << "an answer sheet";
    EXPECT_EQ(sheetOptions.sheetOutput, 0);
}

TEST_F(PrintMenuTest, CheckingTheAnswersFromTheMenu) {
    host.press(keys::Tab).press(keys::Enter).type("x").press(keys::Enter);
    runUntilWaiting("/L1000");
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(highlightedItems(), std::vector<int>{1});
    EXPECT_EQ(host.printer, "");
    EXPECT_TRUE(host.files.empty());
}

TEST_F(PrintMenuTest, EscLeavesTheMenuAsItIsWithNoOutputSet) {
    // Starts from a value other than 0, so that the check below shows the menu itself resetting
    // it.
    sheetOptions.sheetOutput = 2;
    host.press(keys::Right).press(keys::Esc);
    printMenu(showTitle);
    EXPECT_EQ(sheetOptions.sheetOutput, 0);
    EXPECT_EQ(screenUtf8(15, 22, 12), " 答えをﾌｧｲﾙ ");
    EXPECT_EQ(host.screen.text(23, 42, 8), problemText());
    EXPECT_EQ(host.printJobs.size(), 0u);
}

TEST_F(PrintMenuTest, AReadOnlyDirectoryEndsTheProgramWithTheMessage) {
    host.readOnlyDirectory = true;
    host.press(keys::Tab).press(keys::Right).press(keys::Enter).press(keys::Enter);
    EXPECT_EQ(run("/L1000"), 1);
    EXPECT_NE(host.output.find("オープンされていないファイルをアクセスしました。\r\n\a"_sj),
              std::string::npos);
    EXPECT_TRUE(host.files.empty());
}

TEST_F(PrintMenuTest, AFullDiskIsNotReportedAsWritten) {
    // Too few bytes for a whole sheet. The message differs from that for a read-only directory,
    // but the exit code is 1 in both cases.
    host.diskSpace = 100;
    host.press(keys::Tab).press(keys::Right).press(keys::Enter).press(keys::Enter);
    EXPECT_EQ(run("/L1000"), 1);
    EXPECT_NE(host.output.find("ファイル DAXO_A.TXT に書き込めませんでした。"_sj), std::string::npos);
    EXPECT_EQ(count("問題の数列=>"_sj), 1u) << "the menu did not come back as after a finished action";
}

TEST_F(PrintMenuTest, WhereThePagesWentIsToldOnThePromptLineOfAFreshTitle) {
    host.printOutcome = {PrintOutcome::Kind::Kept, "DAXO_PRN.PDF", ""};
    settings.digitCount = 19;  // a sheet whose echo fills the screen
    openItem(4);
    // The check queued below refers to this text and runs only while the script is played, so the
    // text has to live until runUntilWaiting returns.
    const std::string notice(" DAXO_PRN.PDF に保存しました。[実行]をおして下さい。 "_sj);
    // Long after the sheet: the notice waits for its key.
    host.press(keys::Enter).after(5000).then([&] {
        EXPECT_EQ(host.screen.text(15, 9, static_cast<int>(notice.size())), notice);
        EXPECT_EQ(host.screen.cell(15, 9).attributes, attributesOf(Style::BrightOnCyan));
        EXPECT_EQ(screenUtf8(10, 19, 10), "DAXO v1.23") << "over the title, the sheet is gone";
        for (int r = 16; r <= 25; ++r) EXPECT_EQ(host.screen.rowText(r), "") << "row " << r;
    });
    host.press(keys::Enter);
    runUntilWaiting("/L1000");
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(highlightedItems(), std::vector<int>{4}) << "the menu is back after the key";
    EXPECT_EQ(host.printJobs.size(), 1u);
}

TEST_F(PrintMenuTest, PrintingABatchChosenInTheCreationMenu) {
    openItem(5);
    // Down goes from the digit count to the number of problems, which starts at 1. Four more steps
    // reach the item for answers, past the hint digit, its rotation and the centring.
    host.press(keys::Down).press(keys::Right).press(keys::Right);  // three problems
    for (int i = 0; i < 4; ++i) host.press(keys::Down);
    host.press(keys::Right).press(keys::Enter);  // with answers
    host.press(keys::Enter);
    runUntilWaiting("/L1000");
    std::vector<Lines> pages = pagesOfTheJob();
    ASSERT_EQ(pages.size(), 6u);
    std::vector<std::vector<int>> shown = shownProblems();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(problemRowOf(pages[0]), shown[0]) << "the first sheet is the problem shown";
    // Pages 0, 2 and 4 are the problems and 1, 3 and 5 their answers. Each problem sheet must
    // equal the one derived from the answer that follows it.
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(pages[2 * p], problemSheetOf(pages[2 * p + 1], 10, std::string(31, ' ')))
            << "sheet " << p + 1;
    EXPECT_NE(problemRowOf(pages[2]), shown[0]);
    EXPECT_EQ(shown[1], problemRowOf(pages[4])) << "the menu comes back with the last problem";
    EXPECT_EQ(highlightedItems(), std::vector<int>{5});
}

TEST_F(PrintMenuTest, FilesAreCentredWhenTheCreationMenuSaysSo) {
    openItem(3);
    for (int i = 0; i < 4; ++i) host.press(keys::Down);
    host.press(keys::Right).press(keys::Enter);  // centred
    host.press(keys::Enter);
    runUntilWaiting("/L1000");
    EXPECT_EQ(highlightedItems(), std::vector<int>{3});
    EXPECT_EQ(sheetOptions.centreSheet, 1);
    Lines sheet = linesOf(host.files["DAXO_Q.TXT"]);
    ASSERT_EQ(sheet.size(), 16u);
    // An answer sheet is rebuilt from the digits on the written sheet and turned back into a
    // problem sheet with 31 spaces of indent. Equality covers all its lines, and the indent shows
    // the centring.
    EXPECT_EQ(problemSheetOf(answerSheetOf(problemRowOf(sheet)), 10, std::string(31, ' ')), sheet);
}

TEST_F(PrintMenuTest, EscInTheCreationMenuComesBackOnItemThreeWithNothingMade) {
    openItem(3);
    host.press(keys::Right).press(keys::Esc);  // five digits, then ESC
    runUntilWaiting("/L1000");
    EXPECT_TRUE(host.files.empty());
    EXPECT_EQ(host.screen.text(10, 19, 44), std::string(bannerText));
    EXPECT_EQ(highlightedItems(), std::vector<int>{3});
    EXPECT_EQ(sheetOptions.centreSheet, 1);
    std::vector<std::vector<int>> shown = shownProblems();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], shown[0]) << "the same problem of four digits";
}

TEST_F(PrintMenuTest, ANewDigitCountMakesANewProblemThatIsPrintedFirst) {
    openItem(5);
    host.press(keys::Right).press(keys::Enter);  // five digits
    host.press(keys::Enter);
    runUntilWaiting("/L1000");
    std::vector<Lines> pages = pagesOfTheJob();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(problemRowOf(pages[0]).size(), 5u);
    EXPECT_EQ(shownProblems().back(), problemRowOf(pages[0]));
}

}  // namespace
}  // namespace daxo
