// daxo --sheets, run as the real binary in a directory of its own, against
// the game's own file action driven through the test host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "sheets/sheet_support.h"
#include "support/harness.h"

namespace daxo {
namespace {

using e2e::PreparedDirectory;
using e2e::ProcessResult;

// The binary in `directory` with these arguments after --sheets.
ProcessResult sheets(const std::string& directory, const std::string& arguments,
                     const std::string& before = {}) {
    // What stands in before runs in the shell first, so a limit or an exported variable set there
    // passes to the binary. exec puts the binary in the shell's place, which makes the exit code
    // its own. The arguments go in unquoted, so a caller quotes what must stay one word: '' in a
    // case reaches the command as an empty argument.
    return e2e::runProcess(
        {"sh", "-c", before + "cd '" + directory + "' && exec '" DAXO_BINARY "' --sheets " + arguments});
}

// Maps each name to the file's bytes, so that comparing two maps checks names, number and contents
// at once, whatever order the directory lists them in. DAXO.CFG is included where a test prepared
// one.
std::map<std::string, std::string> filesIn(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files[entry.path().filename().string()] = e2e::fileIn(directory, entry.path().filename().string());
    return files;
}

// The text of each page of a PDF, every line with its white space removed.
std::vector<std::vector<std::string>> pdfPages(const std::string& pdf) {
    ProcessResult info = e2e::runProcess({"pdfinfo", pdf});
    std::size_t at = info.out.find("Pages:");
    // ASSERT needs a function that returns void, so the failure is recorded here and an empty list
    // returned.
    EXPECT_NE(at, std::string::npos) << info.err;
    if (at == std::string::npos) return {};
    int count = std::stoi(info.out.substr(at + 6));
    std::vector<std::vector<std::string>> pages;
    for (int p = 1; p <= count; ++p) {
        // -layout keeps text that stands side by side on one line, so two sheets beside each other
        // share their lines; -f and -l with the same number pick one page.
        std::string text = e2e::runProcess({"pdftotext", "-layout", "-f", std::to_string(p), "-l",
                                            std::to_string(p), pdf, "-"})
                               .out;
        std::vector<std::string> lines;
        std::string line;
        // The added newline closes a last line without one. Every byte of a multi-byte UTF-8
        // character is 0x80 or above, so going byte by byte never takes part of one for a blank or
        // a line end. Lines of blanks alone disappear.
        for (char c : text + "\n") {
            if (c == '\n' || c == '\f') {
                if (!line.empty()) lines.push_back(line);
                line.clear();
            } else if (c != ' ') {
                line += c;
            }
        }
        pages.push_back(lines);
    }
    return pages;
}

// Adds the digit to the last byte of ０ (EF BC 90): 7 gives EF BC 97, which is ７. Holds for 0 … 9
// only.
std::string fullWidth(const std::vector<int>& digits) {
    std::string s;
    for (int d : digits) s += std::string("\xEF\xBC") + static_cast<char>(0x90 + d);
    return s;
}

std::vector<int> digitsOf(const std::string& text) {
    std::vector<int> digits;
    for (char c : text) digits.push_back(c - '0');
    return digits;
}

// The numbered rows of the answer sheet of a problem as the page text shows them.
std::vector<std::string> answerRows(const std::string& problem) {
    std::vector<std::string> rows;
    std::vector<std::vector<int>> triangle = triangleOf(digitsOf(problem));
    // N digits give N − 3 numbered rows: 27150 has two, ending in 1 and 2. The number follows the
    // digits directly because pdfPages removes the blanks. The 3 is added on the left since size()
    // is unsigned and a subtraction would wrap for a shorter problem.
    for (std::size_t k = 0; k + 3 < digitsOf(problem).size(); ++k)
        rows.push_back(fullWidth(triangle[k]) + std::to_string(k + 1));
    return rows;
}

// Each row must be a whole line of the page; other lines may stand between them. The search goes
// on from the last match, so rows in another order fail.
bool holdsInOrder(const std::vector<std::string>& page, const std::vector<std::string>& rows) {
    auto at = page.begin();
    for (const std::string& row : rows) {
        at = std::find(at, page.end(), row);
        if (at == page.end()) return false;
    }
    return true;
}

// The labels of the time box, their blanks removed, are the mark of a problem sheet. They must
// fill a line, so this suits pages with one sheet; for several side by side countIn is used.
bool isProblemSheet(const std::vector<std::string>& page) {
    return std::find(page.begin(), page.end(), "時間分秒") != page.end();
}

// The game's problem-file action in the test host, then the command with the
// same DAXO.CFG: the files must be the same bytes.
class SheetsAgainstTheGame : public DaxoTest {
protected:
    // Call it last: the keys, and the time where it matters, are set in host beforehand and taken
    // up by runUntilWaiting. DAXO.CFG is removed from both sides because it is input, which leaves
    // the sheets to compare.
    void expectSameFiles(const std::string& config, const std::string& arguments) {
        host.files["DAXO.CFG"] = config;
        runUntilWaiting();
        std::map<std::string, std::string> game = host.files;
        game.erase("DAXO.CFG");
        ASSERT_FALSE(game.empty()) << "the game wrote no file";

        PreparedDirectory dir(config);
        ProcessResult r = sheets(dir.path(), arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::map<std::string, std::string> command = filesIn(dir.path());
        command.erase("DAXO.CFG");
        ASSERT_EQ(command.size(), game.size());
        for (const auto& [name, content] : game) {
            SCOPED_TRACE(name);
            EXPECT_EQ(command[name], content);
        }
    }
};

TEST_F(SheetsAgainstTheGame, AGivenProblemWithAHintInTheNecStyle) {
    // Key-input mode: the problem is typed at start-up, the hint chosen before the file.
    host.type("31415926").press(keys::Enter);
    host.press(keys::Tab).press(keys::Right).press(keys::Right).press(keys::Enter);
    host.press(keys::Right).press(keys::Right).press(keys::Right).press(keys::Enter);  // hint 2
    host.press(keys::Enter);
    // The problem has eight digits although DAXO.CFG says 10: the typed or given problem sets the
    // length.
    expectSameFiles(configFile(10, 0, 0, 0, 3, 0, 0, 1, 1000), "--text --problem 31415926 --hint 2");
}

TEST_F(SheetsAgainstTheGame, TheSeedOfTheClockGivesTheGamesBatchWithAnswersAndRotatedHints) {
    // The game seeds its generator with the clock's seconds and minutes: 34 12 → 3412 + 900429.
    host.setTime(9, 12, 34);
    host.press(keys::Tab).press(keys::Right).press(keys::Right).press(keys::Enter);
    host.press(keys::Down).press(keys::Right).press(keys::Right);  // three problems
    host.press(keys::Down).press(keys::Right);                     // hint 0
    host.press(keys::Down).press(keys::Right);                     // rotated
    host.press(keys::Down).press(keys::Down).press(keys::Right);   // with answers
    host.press(keys::Enter).press(keys::Enter);
    // 903841 is 3412 + 900429. No --digits is given, so the command takes its 7 from DAXO.CFG as
    // the game does.
    expectSameFiles(configFile(7, 0, 1, 0, 1, 0, 0, 1, 1000),
                    "--text --seed 903841 --count 3 --answers --hint rotate");
}

TEST(SheetsCommand, OneFilePerProblemMakesNumberedPairs) {
    PreparedDirectory dir("");
    // Twelve problems, each with one file for the problem and one for the answers, make 24 files;
    // 4 digits give 2 × 4 + 8 = 16 lines in each.
    ProcessResult r = sheets(dir.path(), "--text --one-file-per-problem --count 12 --digits 4 --answers");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> files = filesIn(dir.path());
    EXPECT_EQ(files.size(), 24u);
    for (const char* name : {"DAXO_Q01.TXT", "DAXO_A01.TXT", "DAXO_Q12.TXT", "DAXO_A12.TXT"})
        EXPECT_EQ(std::count(files[name].begin(), files[name].end(), '\n'), 16) << name;
}

TEST(SheetsCommand, TheSameSeedGivesTheSameProblemsAndAnotherSeedOthers) {
    PreparedDirectory a(""), b(""), c("");
    const std::string args = "--text --count 5 --digits 12 --answers --seed ";
    ASSERT_EQ(sheets(a.path(), args + "7").exitCode, 0);
    ASSERT_EQ(sheets(b.path(), args + "7").exitCode, 0);
    ASSERT_EQ(sheets(c.path(), args + "8").exitCode, 0);
    EXPECT_EQ(filesIn(a.path()), filesIn(b.path()));
    EXPECT_EQ(filesIn(a.path()).size(), 2u);
    // Every one of the five problems differs (the problem row is line 6 of each sheet).
    Lines seven = linesOf(e2e::fileIn(a.path(), "DAXO_A.TXT")),
          eight = linesOf(e2e::fileIn(c.path(), "DAXO_A.TXT"));
    ASSERT_EQ(seven.size(), 5u * 32u);
    ASSERT_EQ(eight.size(), seven.size());
    for (std::size_t p = 0; p < 5; ++p)
        EXPECT_NE(seven[p * 32 + 5], eight[p * 32 + 5]) << "problem " << p + 1;
}

TEST(SheetsCommand, APdfWithAnswersHasEachProblemFollowedByItsAnswers) {
    // A build without the module makes no PDF; the test is then reported as skipped.
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    PreparedDirectory dir("");
    const std::vector<std::string> problems{"27150", "3141592", "98765432"};
    ProcessResult r =
        sheets(dir.path(), "--pdf out.pdf --answers --problem 27150 --problem 3141592 --problem 98765432");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The digits are told as the shortest and the longest problem given, here 5 and 8, and each
    // problem counts twice, with its answers.
    EXPECT_NE(r.err.find("3 problems of 5–8 digits, 6 sheets"), std::string::npos) << r.err;
    std::vector<std::vector<std::string>> pages = pdfPages(dir.path() + "/out.pdf");
    ASSERT_EQ(pages.size(), 6u);
    // Problem p is on page 2p and its answers on page 2p + 1, counted from 0: the second pair is
    // pages 2 and 3.
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(problems[p]);
        EXPECT_TRUE(isProblemSheet(pages[2 * p]));
        EXPECT_FALSE(holdsInOrder(pages[2 * p], {answerRows(problems[p])[0]})) << "the rows are blank";
        EXPECT_FALSE(isProblemSheet(pages[2 * p + 1]));
        EXPECT_TRUE(holdsInOrder(pages[2 * p + 1], answerRows(problems[p])));
    }
}

TEST(SheetsCommand, AnAnswerKeyPutsTheAnswersLastInTheOrderOfTheProblems) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    PreparedDirectory dir("");
    const std::vector<std::string> problems{"1234", "56789", "246802"};
    ProcessResult r =
        sheets(dir.path(), "--pdf key.pdf --answer-key --problem 1234 --problem 56789 --problem 246802");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::vector<std::string>> pages = pdfPages(dir.path() + "/key.pdf");
    ASSERT_EQ(pages.size(), 6u);
    // All three problems come first, so the answers of problem p are on page 3 + p.
    for (std::size_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(problems[p]);
        EXPECT_TRUE(isProblemSheet(pages[p]));
        EXPECT_TRUE(holdsInOrder(pages[3 + p], answerRows(problems[p])));
    }
}

// How often `text` stands in the lines of a page (sheets side by side share a line).
int countIn(const std::vector<std::string>& page, const std::string& text) {
    // Finds the text inside a line, unlike holdsInOrder, and goes on behind each match, so matches
    // do not overlap. The text must not be empty, or the search would stay where it is for ever.
    int n = 0;
    for (const std::string& line : page)
        for (std::size_t at = line.find(text); at != std::string::npos;
             at = line.find(text, at + text.size()))
            ++n;
    return n;
}

TEST(SheetsCommand, PerPagePlacesSheetsInRowsAndColumnsInOrder) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    PreparedDirectory dir("");
    const std::vector<std::string> problems{"1234", "2345", "3456", "4567", "5678"};
    std::string args = "--pdf packed.pdf --answers --per-page 4";
    for (const std::string& p : problems) args += " --problem " + p;
    ProcessResult r = sheets(dir.path(), args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Five problems with answers are 10 sheets; four to a page fill two pages and leave two sheets
    // for a third.
    EXPECT_NE(r.err.find("10 sheets on 3 pages"), std::string::npos) << r.err;
    std::vector<std::vector<std::string>> pages = pdfPages(dir.path() + "/packed.pdf");
    // Ten sheets of 4 digits, two across and two down.
    ASSERT_EQ(pages.size(), 3u);
    std::vector<int> headings;
    for (const auto& page : pages) headings.push_back(countIn(page, "★ぽこたまるゲーム★byQZ"));
    EXPECT_EQ(headings, (std::vector<int>{4, 4, 2}));
    // Each problem with its answer beside it, in order.
    const std::pair<std::size_t, std::vector<std::string>> expected[] = {
        {0, {"No.1/5もんだい", "No.1/5こたえ", "No.2/5もんだい", "No.2/5こたえ"}},
        {1, {"No.3/5もんだい", "No.3/5こたえ", "No.4/5もんだい", "No.4/5こたえ"}},
        {2, {"No.5/5もんだい", "No.5/5こたえ"}},
    };
    for (const auto& [page, labels] : expected)
        for (const std::string& label : labels) EXPECT_EQ(countIn(pages[page], label), 1) << label;
    // Two headings in one line, the blanks between them removed, show that two sheets stand side
    // by side.
    EXPECT_TRUE(holdsInOrder(pages[0], {"★ぽこたまるゲーム★byQZ★ぽこたまるゲーム★byQZ"}));
}

// The class of 30 a teacher prints four to a page: the numbers of the problem
// sheets on each page, then of the answer sheets.
struct PagedRun {
    // An empty list is a page without sheets of that kind; both lists have one entry for each page
    // of the PDF.
    std::string arguments, summary;
    int count;
    std::vector<std::vector<int>> problems, answers;  // by page
};

TEST(SheetsCommand, TheAnswerKeyStartsOnAPageOfItsOwnAndEverySheetSaysWhichItIs) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    // The answers begin on a new page even where the last problem page has room: 5 problems at
    // four to a page take 2 pages, the second with one sheet, and the answers take 2 more. That
    // makes 4 pages, not the 3 that 10 sheets would fill without a break.
    const PagedRun runs[] = {
        {"--count 20 --digits 5 --per-page 4 --answer-key --seed 1234",
         "20 problems of 5 digits, 40 sheets on 10 pages, to",
         20,
         {{1, 2, 3, 4},
          {5, 6, 7, 8},
          {9, 10, 11, 12},
          {13, 14, 15, 16},
          {17, 18, 19, 20},
          {},
          {},
          {},
          {},
          {}},
         {{},
          {},
          {},
          {},
          {},
          {1, 2, 3, 4},
          {5, 6, 7, 8},
          {9, 10, 11, 12},
          {13, 14, 15, 16},
          {17, 18, 19, 20}}},
        {"--count 5 --digits 5 --per-page 4 --answer-key --seed 1",
         "5 problems of 5 digits, 10 sheets on 4 pages, to",
         5,
         {{1, 2, 3, 4}, {5}, {}, {}},
         {{}, {}, {1, 2, 3, 4}, {5}}},
        {"--count 3 --digits 8 --answer-key --seed 2",
         "3 problems of 8 digits, 6 sheets on 6 pages, to",
         3,
         {{1}, {2}, {3}, {}, {}, {}},
         {{}, {}, {}, {1}, {2}, {3}}},
    };
    for (const PagedRun& run : runs) {
        SCOPED_TRACE(run.arguments);
        PreparedDirectory dir("");
        ProcessResult r = sheets(dir.path(), "--pdf key.pdf " + run.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(run.summary), std::string::npos) << r.err;
        std::vector<std::vector<std::string>> pages = pdfPages(dir.path() + "/key.pdf");
        ASSERT_EQ(pages.size(), run.problems.size());
        const std::string count = std::to_string(run.count);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            std::vector<int> problems, answers;
            for (int n = 1; n <= run.count; ++n) {
                // The slash closes the number, so that No.1/20 is not found in No.11/20.
                const std::string number = "No." + std::to_string(n) + "/" + count;
                if (countIn(pages[p], number + "もんだい") > 0) problems.push_back(n);
                if (countIn(pages[p], number + "こたえ") > 0) answers.push_back(n);
            }
            EXPECT_EQ(problems, run.problems[p]);
            EXPECT_EQ(answers, run.answers[p]);
            // A problem sheet has its time box, its date line and its score line; an answer sheet none.
            const auto sheetsHere = static_cast<int>(problems.size());
            EXPECT_EQ(countIn(pages[p], "時間分秒"), sheetsHere);
            EXPECT_EQ(countIn(pages[p], "ひづけがつにち"), sheetsHere);
            EXPECT_EQ(countIn(pages[p], "せいかい／"), sheetsHere);
        }
        // The seed that makes the run again is the document's subject.
        ProcessResult info = e2e::runProcess({"pdfinfo", dir.path() + "/key.pdf"});
        // + 2 drops the dashes, and --seed is the last option of each run, so --seed 1234 gives
        // seed 1234 and nothing more.
        const std::string seed = run.arguments.substr(run.arguments.find("--seed ") + 2);
        EXPECT_NE(info.out.find("Subject:         " + seed), std::string::npos) << info.out;
    }
}

TEST(SheetsCommand, MoreSheetsToAPageThanFitAreToldInOneLineWithTheNumberUsed) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    struct Case {
        std::string arguments, told, summary;
    };
    // The summary follows the number used, not the number asked: 12 sheets at 4 to a page are 3
    // pages, where 6 would give 2; 3 sheets of 12 digits at one to a page are 3; 8 sheets at 4 are
    // 2.
    const Case cases[] = {
        {"--count 12 --digits 5 --per-page 6",
         "6 sheets of 5 digits do not fit on one B5 page, 4 per page used", "12 sheets on 3 pages"},
        {"--count 3 --digits 12 --per-page 2",
         "2 sheets of 12 digits do not fit on one B5 page, 1 per page used", "3 sheets on 3 pages"},
        {"--count 8 --digits 5 --per-page 4", "", "8 sheets on 2 pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        PreparedDirectory dir("");
        ProcessResult r = sheets(dir.path(), "--pdf p.pdf --seed 3 " + c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The summary is one line and the notice, where there is one, a second; anything more on
        // stderr fails.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.told.empty() ? 1 : 2) << r.err;
        if (!c.told.empty()) { EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err; }
        EXPECT_NE(r.err.find(c.summary), std::string::npos) << r.err;
    }
}

TEST(SheetsCommand, ATitleStandsOverEverySheetsMarginAndPlainLeavesTheMarginOut) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    struct Case {
        std::string arguments;
        // Both are counted over the whole PDF: two problems with answers are four sheets, each
        // with one title and one number unless --plain is given.
        int titles, numbers;
    };
    const Case cases[] = {
        {"--title '3年2組　12月'", 4, 4},
        {"--title 'Week 3' --per-page 4", 4, 4},
        {"--plain", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        PreparedDirectory dir("");
        ProcessResult r =
            sheets(dir.path(), "--pdf t.pdf --count 2 --digits 6 --answers --seed 9 " + c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        int titles = 0, numbers = 0;
        for (const auto& page : pdfPages(dir.path() + "/t.pdf")) {
            // At most one of the titles is given in a case, so the sum is its count; they are
            // written without blanks, as pdfPages returns them.
            titles += countIn(page, "3年2組12月") + countIn(page, "Week3");
            numbers += countIn(page, "No.");
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(numbers, c.numbers);
    }
}

// What --print sends the printer, kept as the byte stream (DAXO_PRINTER=text).
std::string printedStream(const std::string& arguments) {
    // DAXO_PRINTER=text makes the print go to DAXO_PRN.TXT in this directory instead of a printer,
    // so its bytes can be read back.
    PreparedDirectory dir("");
    ProcessResult r =
        e2e::runProcess({"sh", "-c",
                         "cd '" + dir.path() +
                             "' && DAXO_PRINTER=text exec '" DAXO_BINARY "' --sheets --print " + arguments});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return e2e::fileIn(dir.path(), "DAXO_PRN.TXT");
}

TEST(SheetsCommand, PlainPrintsTheGamesSheetsAndNothingElse) {
    std::string stream = printedStream("--count 2 --digits 5 --seed 1 --plain");
    // One form feed for each sheet, and 2 × 5 + 8 = 18 lines in each; a margin would add lines of
    // its own and a No.
    EXPECT_EQ(std::count(stream.begin(), stream.end(), '\f'), 2);
    EXPECT_EQ(std::count(stream.begin(), stream.end(), '\n'), 2 * 18);
    EXPECT_EQ(stream.find("No."), std::string::npos);
}

TEST(SheetsCommand, ACompactKeyPutsEveryAnswerSmallOnAsFewPagesAsHoldThem) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    struct Case {
        std::string arguments;
        std::size_t problemPages;
        std::vector<int> answersByKeyPage;
    };
    // A key page holds 24 answers of 8 digits, so 30 give 24 and 6. --per-page packs only the
    // problems: 30 at four to a page need 8 pages, and the key stays at two. At 29 digits two
    // answers fit, so 3 give 2 and 1.
    const Case cases[] = {
        {"--count 30 --digits 8", 30, {24, 6}},
        {"--count 30 --digits 8 --per-page 4", 8, {24, 6}},
        {"--count 5 --digits 4", 5, {5}},
        {"--count 3 --digits 29", 3, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        PreparedDirectory dir("");
        ProcessResult r = sheets(dir.path(), "--pdf k.pdf --answer-key compact --seed 5 " + c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::vector<std::string>> pages = pdfPages(dir.path() + "/k.pdf");
        ASSERT_EQ(pages.size(), c.problemPages + c.answersByKeyPage.size());
        // Runs on over the key pages, so that after a page of 24 the next must start at No.25.
        int number = 0;
        for (std::size_t k = 0; k < c.answersByKeyPage.size(); ++k) {
            const auto& page = pages[c.problemPages + k];
            SCOPED_TRACE("key page " + std::to_string(k + 1));
            EXPECT_EQ(countIn(page, "もんだい") + countIn(page, "名前") + countIn(page, "時間"), 0);
            // The exact number on the page is checked here, because the search for No.1 below is
            // also met by No.10 and so can only ask for at least one.
            EXPECT_EQ(countIn(page, "No."), c.answersByKeyPage[k]);
            // Numbered in order, from one page to the next.
            for (int n = 0; n < c.answersByKeyPage[k]; ++n)
                EXPECT_GE(countIn(page, "No." + std::to_string(++number)), 1) << number;
        }
    }
}

TEST(SheetsCommand, AskedPaperReplacesTheGamesRule) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    struct Case {
        std::string arguments, size;
    };
    // pdfinfo gives the size in points, 72 to the inch: B5 is 182 × 257 mm, and 182 × 72 / 25.4 =
    // 515.906. Letter is 8.5 × 72 = 612 by 11 × 72 = 792.
    const Case cases[] = {
        {"--digits 29", "728.504 x 1031.81"},  // the game's rule: B4
        {"--digits 29 --paper b5", "515.906 x 728.504"},
        {"--digits 4 --paper a4", "595.276 x 841.89"},
        {"--digits 12 --paper b4", "728.504 x 1031.81"},
        {"--digits 8 --paper letter", "612 x 792"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        PreparedDirectory dir("");
        ProcessResult r = sheets(dir.path(), "--pdf p.pdf --count 2 --seed 4 " + c.arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ProcessResult info = e2e::runProcess({"pdfinfo", dir.path() + "/p.pdf"});
        EXPECT_NE(info.out.find("Page size:       " + c.size), std::string::npos) << info.out;
        EXPECT_EQ(pdfPages(dir.path() + "/p.pdf").size(), 2u);
    }
}

TEST(SheetsCommand, ARangeOfDigitsRunsThroughItsCountsInTurn) {
    PreparedDirectory dir("");
    ProcessResult r = sheets(dir.path(), "--text --count 7 --digits 4-6 --seed 11 --answers");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("7 problems of 4–6 digits"), std::string::npos) << r.err;
    // A sheet of N digits has 2N + 8 lines; the problem row is its sixth.
    Lines lines = linesOf(e2e::fileIn(dir.path(), "DAXO_A.TXT"));
    std::vector<int> digits;
    // The sheets differ in length, so the digit count of each gives the way to the next: 4, 5 and
    // 6 digits are 16, 18 and 20 lines, and the first four sheets start at 0, 16, 34 and 54. The
    // test of at + 5 keeps the problem row within the lines.
    for (std::size_t at = 0; at + 5 < lines.size();) {
        // Two bytes of the row are taken off and four counted for each digit: 22 bytes give (22 −
        // 2) / 4 = 5.
        const auto n = static_cast<int>(lines[at + 5].size() - 2) / 4;
        digits.push_back(n);
        at += static_cast<std::size_t>(2 * n + 8);
    }
    EXPECT_EQ(digits, (std::vector<int>{4, 5, 6, 4, 5, 6, 4}));
}

TEST(SheetsCommand, ABadOptionNamesItsAllowedValuesExitsTwoAndWritesNothing) {
    // Each message is looked for as a part of stderr. Among the cases are values just outside a
    // range on both sides (0 and 1000 for --count), a value left out, which is told as '', and
    // options that are wrong only together.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--text --digits 3", "--digits takes 4 … 29, not '3'"},
        {"--text --count 0", "--count takes 1 … 999, not '0'"},
        {"--text --count 1000", "--count takes 1 … 999, not '1000'"},
        {"--text --problem 12a3", "--problem takes 4 … 29 digits 0 … 9, not '12a3'"},
        {"--text --problem 123", "--problem takes 4 … 29 digits 0 … 9, not '123'"},
        {"--text --hint 11", "--hint takes none, 0 … 9 or rotate, not '11'"},
        {"--text --style ibm", "--style takes jis, oasys, nec or pseudo, not 'ibm'"},
        {"--pdf x.pdf --text", "only one of --pdf FILE, --print, --text may be given"},
        {"--count 3", "one of --pdf FILE, --print, --text is needed"},
        {"--text --one-file-per-problem --count 100",
         "--count takes 1 … 99 with --one-file-per-problem, not '100'"},
        {"--text --count 2 --problem 1234", "--count takes the number of --problem rows (1), not '2'"},
        {"--text --seed", "--seed takes a value, not ''"},
        {"--text --colour", "unknown option '--colour'"},
        {"--text --digits 6-4", "--digits takes 4 … 29, not '6-4'"},
        {"--text --digits 4-30", "--digits takes 4 … 29, not '4-30'"},
        {"--text --digits 4-6 --problem 1234", "--digits takes one digit count with --problem, not a range"},
        {"--pdf a.pdf --answer-key full", "--answer-key takes compact, not 'full'"},
        {"--text --answer-key compact", "--answer-key compact goes with --pdf or --print only"},
        {"--text --title x",
         "--left, --per-page, --title, --plain and --paper go with --pdf or --print only"},
        {"--text --paper a4",
         "--left, --per-page, --title, --plain and --paper go with --pdf or --print only"},
        {"--pdf a.pdf --paper a3", "--paper takes b5, a4, b4 or letter, not 'a3'"},
        {"--pdf a.pdf --plain --title x", "--title and --plain exclude each other"},
        {"--pdf a.pdf --title 😀", "--title takes a line of at most 60 columns"},
        {"--pdf a.pdf --title ''", "--title takes a line of at most 60 columns"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments);
        // A new directory for each case, without a DAXO.CFG, so whatever is in it afterwards was
        // written by the command.
        PreparedDirectory dir("");
        ProcessResult r = sheets(dir.path(), arguments);
        // 2 stands for a mistake in the options; a write that fails ends with 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(filesIn(dir.path()).empty());
    }
}

TEST(SheetsCommand, AWriteThatFailsExitsOneNamingTheFileAndLeavesTheOldFiles) {
    PreparedDirectory dir("");
    // The stream is a temporary, so the file is closed and complete before the command starts.
    std::ofstream(dir.path() + "/DAXO_Q.TXT") << "the sheets of yesterday\r\n";
    // A file-size limit plays a full disk: the batch is far larger than 8 blocks.
    ProcessResult full =
        sheets(dir.path(), "--text --count 999 --digits 29 --answers", "trap '' XFSZ; ulimit -f 8; ");
    // XFSZ is ignored, so the write over the limit returns an error instead of ending the program.
    // 999 sheets of 2 × 29 + 8 = 66 lines are 65934 lines in each file.
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("could not write DAXO_"), std::string::npos) << full.err;
    // Comparing the whole directory shows the old file unchanged and neither a new answer file nor
    // a half-written one beside it.
    EXPECT_EQ(filesIn(dir.path()),
              (std::map<std::string, std::string>{{"DAXO_Q.TXT", "the sheets of yesterday\r\n"}}));

    // The options are right and only the folder is missing, so this counts as a failed write and
    // not as a bad option.
    ProcessResult missing = sheets(dir.path(), "--pdf no/such/folder/x.pdf --count 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("could not write no/such/folder/x.pdf"), std::string::npos) << missing.err;
}

TEST(SheetsCommand, PrintingGoesThroughTheGamesPrinterPath) {
    std::string stream = printedStream("--count 2 --digits 5 --left --seed 1");
    EXPECT_EQ(std::count(stream.begin(), stream.end(), '\f'), 2);
    // Each sheet of 18 lines, an empty line and its margin of three.
    EXPECT_EQ(std::count(stream.begin(), stream.end(), '\n'), 2 * (18 + 4));
    // The stream is Shift_JIS, not UTF-8: 81 40 is a full-width space and the four pairs after it
    // spell もんだい.
    EXPECT_NE(stream.find("No. 2 / 2\x81\x40\x82\xe0\x82\xf1\x82\xbe\x82\xa2"), std::string::npos)
        << "the second sheet's number and kind, もんだい";
    EXPECT_EQ(stream.substr(0, 4), "\x81\x40\x81\x40") << "the heading stands in column 1";
}

TEST(SheetsCommand, AFileNameIsShownAsItIsAndTheLongestIsWritten) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module";
    PreparedDirectory dir("");
    // A name of 244 bytes, and the new file beside it within the 255 a name may have.
    const std::string longName = std::string(240, 'p') + ".pdf";
    ProcessResult longest = sheets(dir.path(), "--count 1 --pdf " + longName);
    EXPECT_EQ(longest.exitCode, 0) << longest.err;
    EXPECT_EQ(filesIn(dir.path()).count(longName), 1u);

    // printf in the shell turns \033 into the escape character, so the file name holds a real one.
    ProcessResult controls = sheets(dir.path(), "--count 1 --pdf \"$(printf 'a\\033[2Jb.pdf')\"");
    EXPECT_EQ(controls.exitCode, 0) << controls.err;
    // On stderr the escape is written out as the four characters \x1b, and the raw one must not
    // reach the terminal.
    EXPECT_NE(controls.err.find("to a\\x1b[2Jb.pdf"), std::string::npos) << controls.err;
    EXPECT_EQ(controls.err.find('\x1b'), std::string::npos) << controls.err;

    // Kept in a file by the setting, no queue was asked.
    std::filesystem::create_directory(dir.path() + "/DAXO_PRN.PDF");
    ProcessResult kept = sheets(dir.path(), "--count 1 --print", "export DAXO_PRINTER=pdf; ");
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.err, "daxo --sheets: DAXO_PRN.PDF could not be written: Is a directory\n");
}

// The switches and settings of the screen, the sound and the timing: the mouse
// (in DAXO.CFG or /M), FM tones, the colours, the timer.  The sheets are those
// made without them, with the digit count of DAXO.CFG.
TEST(SheetsCommand, TheScreenSoundAndTimingSwitchesChangeNothing) {
    // Each call runs in a directory of its own and returns what is in it, DAXO.CFG included.
    auto made = [](const std::string& config, const std::string& switches) {
        PreparedDirectory dir(config);
        ProcessResult r = sheets(dir.path(), "--count 2 --seed 3 --answers --text " + switches);
        EXPECT_EQ(r.exitCode, 0) << switches << "\n" << r.err;
        return filesIn(dir.path());
    };
    const std::string plain = configFile(25, 0, 1, 1, 2, 0, 0, 1, 1000);
    const std::string withMouse = configFile(25, 0, 1, 1, 2, 0, 1, 1, 1000);
    std::map<std::string, std::string> expected = made(plain, "");
    // The 25 digits come from DAXO.CFG: 2 × 25 + 8 = 58 lines a sheet, 116 in all. The check also
    // keeps the comparisons below from passing on two empty results.
    ASSERT_EQ(linesOf(expected["DAXO_A.TXT"]).size(), 2u * (2 * 25 + 8)) << "two sheets of 25 digits";
    for (const auto& [config, switches] :
         std::vector<std::pair<std::string, std::string>>{{withMouse, ""},
                                                          {plain, "/M"},
                                                          {plain, "/B /V /F"},
                                                          {plain, "/L9999999"},
                                                          {withMouse, "/M /B /L5"}}) {
        SCOPED_TRACE(switches);
        std::map<std::string, std::string> files = made(config, switches);
        // The configuration comes back with the sheets and differs from case to case, so the
        // expected one is set to match; it also has to be left as it was.
        expected["DAXO.CFG"] = config;
        EXPECT_EQ(files, expected);
    }
}

// Under a file-size limit, with SIGXFSZ at its default (which would end the
// program), the write fails and the command says so.
TEST(SheetsCommand, AFileSizeLimitFailsTheWriteWithTheMessage) {
    PreparedDirectory dir("");
    std::ofstream(dir.path() + "/DAXO_Q.TXT") << "the sheets of yesterday\r\n";
    // trap - gives SIGXFSZ its default action, where the test with the full disk ignores it.
    ProcessResult limited =
        sheets(dir.path(), "--text --count 999 --digits 29 --answers", "trap - XFSZ; ulimit -f 8; ");
    // A program ended by the signal would give neither this code nor the message.
    EXPECT_EQ(limited.exitCode, 1) << limited.err;
    EXPECT_NE(limited.err.find("could not write DAXO_"), std::string::npos) << limited.err;
    EXPECT_EQ(filesIn(dir.path()),
              (std::map<std::string, std::string>{{"DAXO_Q.TXT", "the sheets of yesterday\r\n"}}));
}

}  // namespace
}  // namespace daxo
