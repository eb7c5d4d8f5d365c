/*
 * Checks the sheets that produceSheet lays out for the printer, for files and as an echo on the
 * screen. A test sets a problem and options, makes a sheet and compares it with lines written out
 * by hand or worked out by problemSheetOf, inStyle or triangleOf. Making a sheet uses up
 * currentRow, so the problem is set again, or the row restored, before the next one. A sheet of n
 * digits has 2n + 8 lines and a frame 4n + 2 bytes wide; the line indexes, margins and screen rows
 * in the tests follow from that.
 */
#include "sheets/sheet_layout.h"

#include <map>

#include "board/glyphs.h"
#include "platform/platform.h"
#include "sheets/printing.h"
#include "sheets/sheet_support.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {
namespace {

// The answer sheet of 2 7 1 5, left-aligned, in the JIS style.
Lines exampleAnswerSheet() {
    // The header, the name box of three lines, the frame of three, two lines for each of the three
    // rows and an empty end block of three make 16. Row 1 is 2+7=9, 7+1=8, 1+5=6; then 9+8=17
    // gives 7 and 8+6=14 gives 4; 7+4=11 gives the goal 1. The half-width 1 after the first row is
    // its row number.
    return {
        std::string("　　★ぽこたまるゲーム★ by QZ"_sj),
        std::string("┌──┬────────────┐"_sj),
        std::string("│名前│　　　　　　　　　　　　│"_sj),
        std::string("└──┴────────────┘"_sj),
        std::string("┌─┬─┬─┬─┐"_sj),
        std::string("│２│７│１│５│"_sj),
        std::string("└┬┴┬┴┬┴┬┘"_sj),
        std::string("　│９│８│６│1"_sj),
        std::string("　└┬┴┬┴┬┘"_sj),
        std::string("　　│７│４│"_sj),
        std::string("　　└┰┴┰┘"_sj),
        std::string("　　　┃１┃"_sj),
        std::string("　　　┗━┛"_sj),
        "",
        "",
        "",
    };
}

// Converts to UTF-8 so that a failed comparison prints readable text.
std::string utf8Lines(const Lines& lines) {
    std::string out;
    for (const std::string& line : lines) out += toUtf8(line) + "\n";
    return out;
}

class SheetLayoutTest : public SheetTest {};

TEST_F(SheetLayoutTest, TheExampleAnswerSheetByteForByte) {
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 0;
    sheetOptions.sheetOutput = 1;
    sheetOptions.problemSheet = 0;
    produceSheet();
    std::string expected;
    for (const std::string& line : exampleAnswerSheet()) expected += line + "\r\n";
    EXPECT_EQ(host.printer, expected + "\f");
    // The layout leaves the game state at the goal: the third row, one digit long, with the value
    // 1.
    EXPECT_EQ(gameState.rowLength, 1);
    EXPECT_EQ(gameState.rowNumber, 3);
    EXPECT_EQ(currentRow[1], 1);
}

TEST_F(SheetLayoutTest, TheExampleAsAProblemSheetWithHintEight) {
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 0;
    sheetOptions.hintDigit = 8;
    Lines sheet = printedSheet(true);
    // Row 1 is 9 8 6, so only its middle cell survives hint 8. The row of two digits and the goal
    // are not numbered and stay readable, and the empty end block becomes the time box.
    Lines expected = exampleAnswerSheet();
    expected[7] = "　│　│８│　│1"_sj;
    expected[13] = "┌──┬────────────┐"_sj;
    expected[14] = "│時間│　　　　　分　　　　　秒│"_sj;
    expected[15] = "└──┴────────────┘"_sj;
    EXPECT_EQ(utf8Lines(sheet), utf8Lines(expected));
    EXPECT_EQ(sheet, expected);
}

// The JIS codes of each shape and the code the OASYS and NEC styles give it.
const std::map<std::string, std::pair<std::string, std::string>> ShapeCodes{
    {"\x84\x9F", {"\x86\xE3", "\x86\xA2"}}, {"\x84\xA0", {"\x86\xE4", "\x86\xA4"}},
    {"\x84\xA1", {"\x86\xDF", "\x86\xAE"}}, {"\x84\xA2", {"\x86\xE0", "\x86\xB2"}},
    {"\x84\xA3", {"\x86\xE2", "\x86\xBA"}}, {"\x84\xA4", {"\x86\xE1", "\x86\xB6"}},
    {"\x84\xA6", {"\x86\xE7", "\x86\xCE"}}, {"\x84\xA8", {"\x86\xE5", "\x86\xD6"}},
    {"\x84\xAA", {"\x86\x81", "\x86\xA3"}}, {"\x84\xAB", {"\x87\x81", "\x86\xA5"}},
    {"\x84\xAE", {"\x87\x83", "\x86\xBD"}}, {"\x84\xAF", {"\x87\x82", "\x86\xB9"}},
    {"\x84\xBB", {"\x86\x88", "\x86\xD2"}},
};

Lines inStyle(const Lines& jis, int style) {
    Lines out;
    for (const std::string& line : jis) {
        std::string converted;
        for (std::size_t i = 0; i < line.size();) {
            // Steps by whole characters, since the second byte of one character and the first byte
            // of the next could together look like a shape.
            std::size_t n = isSjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
            std::string ch = line.substr(i, n);
            auto shape = ShapeCodes.find(ch);
            converted += shape == ShapeCodes.end() ? ch
                         : style == 2              ? shape->second.first
                                                   : shape->second.second;
            i += n;
        }
        out.push_back(converted);
    }
    return out;
}

TEST_F(SheetLayoutTest, OasysAndNecSheetsUseTheirCodeForEveryShape) {
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 0;
    for (int style : {2, 3}) {
        SCOPED_TRACE(style);
        settings.lineStyle = static_cast<std::uint16_t>(style);
        // The sheet before has reduced currentRow to its goal, so the problem is set again for
        // each style.
        setProblem({2, 7, 1, 5});
        EXPECT_EQ(printedSheet(false), inStyle(exampleAnswerSheet(), style));
    }
}

TEST_F(SheetLayoutTest, PseudoStyleDrawsDotsBarsAndPipes) {
    // Pins the Shift-JIS bytes of the two line characters first, so that a different conversion of
    // the literals shows up here and not as a wrong sheet.
    ASSERT_EQ("―"_sj, "\x81\x5C");
    ASSERT_EQ("｜"_sj, "\x81\x62");
    settings.lineStyle = 4;
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 0;
    sheetOptions.hintDigit = 10;
    Lines expected{
        std::string("　　★ぽこたまるゲーム★ by QZ"_sj),
        std::string("・――・――――――――――――・"_sj),
        std::string("｜名前｜　　　　　　　　　　　　｜"_sj),
        std::string("・――・――――――――――――・"_sj),
        std::string("・―――――――・"_sj),
        std::string("｜２｜７｜１｜５｜"_sj),
        std::string("・―――――――・"_sj),
        std::string("　｜　｜　｜　｜1"_sj),
        std::string("　・―――――・"_sj),
        std::string("　　｜７｜４｜"_sj),
        std::string("　　・―――・"_sj),
        std::string("　　　｜１｜"_sj),
        std::string("　　　・―・"_sj),
        std::string("・――・――――――――――――・"_sj),
        std::string("｜時間｜　　　　　分　　　　　秒｜"_sj),
        std::string("・――・――――――――――――・"_sj),
    };
    EXPECT_EQ(utf8Lines(printedSheet(true)), utf8Lines(expected));
}

TEST_F(SheetLayoutTest, CentredSheetsStandOnTheMarginExceptTheAnswerEndBlock) {
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 1;
    // Centring works on 80 columns: the frame of four digits is 4 * 4 + 2 = 18 wide, and (80 - 18)
    // / 2 = 31.
    const std::string margin(31, ' ');
    Lines expected = exampleAnswerSheet();
    // Indexes 13 to 15 are the empty end block of the answer sheet, which gets no margin. The time
    // box of a problem sheet does get it.
    for (std::size_t i = 0; i < 13; ++i) expected[i] = margin + expected[i];
    EXPECT_EQ(printedSheet(false), expected);

    setProblem({2, 7, 1, 5});
    sheetOptions.hintDigit = 8;
    EXPECT_EQ(printedSheet(true), problemSheetOf(expected, 8, margin));
}

TEST_F(SheetLayoutTest, ProblemSheetsShowOnlyTheHintInTheNumberedRows) {
    const std::vector<int> problem{5, 5, 1, 9, 3, 7, 0, 2, 4, 6, 8, 1};
    for (int hint : {0, 8, 10}) {
        SCOPED_TRACE(hint);
        sheetOptions.hintDigit = hint;
        setProblem(problem);
        Lines answer = printedSheet(false);
        setProblem(problem);
        Lines sheet = printedSheet(true);
        // The frame of twelve digits is 50 wide, which gives the margin (80 - 50) / 2 = 15. The
        // test does not set centreSheet, so it rests on centring being on at the start.
        EXPECT_EQ(utf8Lines(sheet), utf8Lines(problemSheetOf(answer, hint, std::string(15, ' '))));
    }
}

TEST_F(SheetLayoutTest, AnswerRowsHoldTheTriangleAndTheirNumbers) {
    const std::vector<int> problem{3, 5, 8, 2, 9, 9, 1, 4, 6, 7, 2, 8, 5, 1};
    setProblem(problem);
    sheetOptions.centreSheet = 0;
    Lines sheet = printedSheet(false);
    auto rows = triangleOf(problem);
    ASSERT_EQ(sheet.size(), 2 * problem.size() + 8);
    // Row k stands at index 5 + 2k behind k full-width spaces, with a wall before each cell and
    // one after the last. 14 digits give 13 rows: 1 to 11 carry their number, 12 has two digits,
    // and 13 is the goal, drawn with the heavy wall.
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        std::string expected;
        for (std::size_t i = 0; i < k; ++i) expected += "　"_sj;
        std::string_view wall = k == rows.size() ? "┃"_sj : "│"_sj;
        for (int d : rows[k - 1]) expected += std::string(wall) + std::string(fullWidthDigit(d));
        expected += wall;
        if (k + 2 < problem.size())
            expected += std::to_string(k);  // rows of two digits and the goal carry none
        EXPECT_EQ(toUtf8(sheet[5 + 2 * k]), toUtf8(expected)) << "row " << k;
    }
}

TEST_F(SheetLayoutTest, SheetLengthsAndTheWidestLines) {
    struct Case {
        int n;
        int centre;
        std::size_t frameBytes;
    };
    // 19 digits need 78 bytes and get a margin of 1, giving 79. 20 digits need 82, more than 80
    // columns, so centring adds nothing, and the same goes for the 118 of 29 digits.
    for (Case c : {Case{4, 0, 18}, Case{19, 1, 79}, Case{20, 1, 82}, Case{29, 1, 118}}) {
        SCOPED_TRACE(c.n);
        setProblemOfLength(c.n);
        sheetOptions.centreSheet = static_cast<std::uint16_t>(c.centre);
        Lines sheet = printedSheet(false);
        ASSERT_EQ(sheet.size(), static_cast<std::size_t>(2 * c.n + 8));
        EXPECT_EQ(sheet[4].size(), c.frameBytes);
        EXPECT_EQ(sheet[5].size(), c.frameBytes);
        EXPECT_EQ(sheet[6].size(), c.frameBytes);
        EXPECT_EQ(sheet[4].substr(0, c.frameBytes - 4 * c.n - 2),
                  std::string(c.frameBytes - 4 * c.n - 2, ' '));
        // The last numbered row carries N − 3, written right after its closing wall.
        const std::string& last = sheet[5 + 2 * (c.n - 3)];
        // Takes the two-byte wall and the number off the end of the line: 3 bytes for row 1 of
        // four digits, 4 bytes for row 26 of 29.
        EXPECT_EQ(last.substr(last.size() - 2 - std::to_string(c.n - 3).size()),
                  std::string("│"_sj) + std::to_string(c.n - 3));
    }
}

TEST_F(SheetLayoutTest, PausesFollowEveryNumberedRowButTheLast) {
    for (int n : {4, 5, 19, 29}) {
        SCOPED_TRACE(n);
        setProblemOfLength(n);
        // The counter runs on through the loop, so only the difference counts. Four digits have
        // one numbered row and no pause; 29 digits have 26 such rows, hence 25 pauses and 250 unit
        // waits.
        long long before = host.unitWaits;
        printedSheet(false);
        // A tenth of a second is ten unit waits here.
        EXPECT_EQ(host.unitWaits - before, 10 * (n - 4));
    }
}

TEST_F(SheetLayoutTest, EchoShowsTheFramedSheetUpToNineteenDigits) {
    for (int centre : {0, 1}) {
        SCOPED_TRACE(centre);
        sheetOptions.centreSheet = static_cast<std::uint16_t>(centre);
        setProblemOfLength(12);
        Lines sheet = printedSheet(false);
        // Lines 5 … 2N + 5 are echoed from row 19 on and scroll up; the last stands on row 24.
        const int echoed = 2 * 12 + 1;
        // Twelve digits echo 25 lines onto 24 rows, so the top of the frame has scrolled away: j =
        // 1 gives row 0 and is skipped, while j = 2, index 5 of the sheet, stands on row 1.
        for (int j = 1; j <= echoed; ++j) {
            int row = 24 - echoed + j;
            if (row < 1) continue;
            EXPECT_EQ(screenUtf8(row, 1, 80),
                      toUtf8(sheet[static_cast<std::size_t>(j + 3)] +
                             std::string(80 - sheet[static_cast<std::size_t>(j + 3)].size(), ' ')))
                << "row " << row;
        }
        EXPECT_EQ(host.screen.rowText(25), "");
    }
}

TEST_F(SheetLayoutTest, EchoStylesDigitsYellowCellsGreenPiecesPlain) {
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 0;
    printedSheet(false);
    // Rows 16 … 24 hold lines 5 … 13 of the sheet.
    const CellAttributes plain{}, yellow = attributesOf(Style::Yellow), green = attributesOf(Style::Green);
    // Full-width characters take two columns, so row k has its first wall at column 2k + 1 and its
    // first digit at 2k + 3. Row 1 thus has walls at 3, 7, 11 and 15 and its number at 17.
    EXPECT_EQ(host.screen.cell(17, 1).attributes, plain);   // wall of the problem row
    EXPECT_EQ(host.screen.cell(17, 3).attributes, yellow);  // its first digit
    EXPECT_EQ(host.screen.cell(19, 3).attributes, plain);   // wall of row 1
    EXPECT_EQ(host.screen.cell(19, 5).attributes, green);   // its first cell
    EXPECT_EQ(host.screen.cell(19, 15).attributes, plain);  // its closing wall
    EXPECT_EQ(host.screen.text(19, 17, 1), "1");
    EXPECT_EQ(host.screen.cell(19, 17).attributes, plain);  // its row number
    EXPECT_EQ(host.screen.cell(21, 7).attributes, yellow);  // the row of two digits
    EXPECT_EQ(host.screen.cell(23, 9).attributes, yellow);  // the goal
    EXPECT_EQ(host.screen.cell(16, 1).attributes, plain);   // the frame
}

TEST_F(SheetLayoutTest, WideProblemsEchoDigitsAndRowNumbersOnly) {
    std::vector<int> problem;
    // Gives 3 0 7 4 1 8 5 2 9 6 twice over, so each digit occurs in the problem.
    for (int i = 0; i < 20; ++i) problem.push_back((i * 7 + 3) % 10);
    setProblem(problem);
    Lines sheet = printedSheet(false);
    EXPECT_EQ(sheet[4].size(), 82u) << "the printer still gets the whole frame";
    // Problem digits, 17 numbered rows, the row of two, the goal and one empty line:
    // the problem digits end up on row 4.
    auto rows = triangleOf(problem);
    std::string line;
    for (int d : problem) line += fullWidthDigit(d);
    EXPECT_EQ(toUtf8(host.screen.rowText(4)), toUtf8(line));
    for (std::size_t k = 1; k <= rows.size(); ++k) {
        // With no walls a digit is two columns wide, so one blank more per row sets each sum
        // midway below the two digits it comes from.
        line.assign(k, ' ');
        for (int d : rows[k - 1]) line += fullWidthDigit(d);
        if (k <= 17) line += std::to_string(k);
        EXPECT_EQ(toUtf8(host.screen.rowText(4 + static_cast<int>(k))), toUtf8(line)) << "row " << k;
    }
    EXPECT_EQ(host.screen.rowText(24), "");
    EXPECT_EQ(host.screen.cell(4, 1).attributes, attributesOf(Style::Yellow));
    EXPECT_EQ(host.screen.cell(5, 2).attributes, attributesOf(Style::Green));
    EXPECT_EQ(host.screen.cell(23, 20).attributes, attributesOf(Style::Yellow));
}

TEST_F(SheetLayoutTest, FilesGetTheLinesWithCrLfAndNoFormFeed) {
    setProblem({2, 7, 1, 5});
    sheetOptions.centreSheet = 0;
    sheetOptions.sheetOutput = 2;
    fileCreate(sheetFiles.problemFile, "P.TXT");
    fileCreate(sheetFiles.answerFile, "A.TXT");
    produceSheet();
    // The first sheet has reduced currentRow to the goal; without the restore the second could not
    // match it.
    restoreCurrentRow();
    sheetOptions.toAnswerFile = 1;
    produceSheet();
    fileClose(sheetFiles.problemFile);
    fileClose(sheetFiles.answerFile);
    EXPECT_EQ(linesOf(host.files["P.TXT"]), exampleAnswerSheet());
    EXPECT_EQ(host.files["P.TXT"], host.files["A.TXT"]);
    EXPECT_EQ(host.printer, "");
}

TEST_F(SheetLayoutTest, EscWhilePrintingStopsThePrinterAndTheScreenCompletesTheTriangle) {
    setProblemOfLength(8);
    sheetOptions.centreSheet = 0;
    sheetOptions.sheetOutput = 1;
    host.type(keys::Esc);  // read at the first look for a key, after row 1
    long long before = host.unitWaits;
    produceSheet();
    EXPECT_EQ(linesOf(host.printer).size(), 9u) << "header, boxes, frame and row 1 only";
    EXPECT_EQ(host.printer.find('\f'), std::string::npos);
    // Esc switches the output off and raises the abort flag, so the rest of the sheet goes to the
    // screen alone and no form feed follows.
    EXPECT_EQ(sheetOptions.sheetOutput, 0);
    EXPECT_EQ(gameState.abortRequested, 1);
    EXPECT_EQ(host.unitWaits - before, 10 * 4) << "the rows keep their pace";
    // The echo went on to the goal, on row 23.
    setProblemOfLength(8);
    auto rows = triangleOf({1, 2, 3, 4, 5, 6, 7, 8});
    // The goal is row 7, indented by 14 columns, so its wall, digit and wall fill columns 15 to
    // 20.
    EXPECT_EQ(host.screen.text(23, 15, 6),
              std::string("┃"_sj) + std::string(fullWidthDigit(rows.back()[0])) + std::string("┃"_sj));
}

TEST_F(SheetLayoutTest, OtherKeysDuringPrintingAreDropped) {
    setProblemOfLength(8);
    sheetOptions.centreSheet = 0;
    host.type("x").type(keys::Space);
    Lines sheet = printedSheet(false);
    EXPECT_EQ(sheet.size(), 24u);
    // Both keys have left the queue, yet the sheet has its full 2 * 8 + 8 = 24 lines and no abort
    // was raised.
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(gameState.abortRequested, 0);
}

}  // namespace
}  // namespace daxo
