/*
 * Drives writeProblemFiles and writeAnswerFile with scripted keys and checks what they leave in
 * host.files. A test sets the known problem and the sheet options, queues the keys before the
 * writer runs, and then reads the files back as lines. Expected sheets are derived from the
 * written ones: the problem row is read out of a sheet, laid out afresh by answerSheetOf and
 * blanked by problemSheetOf. The writers work on the shared problem and options, so a test that
 * needs the known problem a second time sets it again.
 */
#include "sheets/sheet_files.h"

#include "menus/count_menus.h"
#include "platform/platform.h"
#include "sheets/sheet_layout.h"
#include "sheets/sheet_support.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {
namespace {

const std::vector<int> Problem{2, 7, 1, 5};

class SheetFilesTest : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        setProblem(Problem);
    }
    // Cuts a file into sheets of 2 * digitCount + 8 lines, 16 for four digits. A remainder becomes
    // a shorter last sheet instead of being dropped, and digitCount must still be the one the file
    // was written with.
    std::vector<Lines> sheetsIn(const std::string& name) {
        Lines lines = linesOf(host.files[name]);
        const std::size_t size = 2 * settings.digitCount + 8u;
        std::vector<Lines> sheets;
        for (std::size_t i = 0; i < lines.size(); i += size)
            sheets.emplace_back(
                lines.begin() + static_cast<std::ptrdiff_t>(i),
                lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + size)));
        return sheets;
    }
    // writeProblemFiles takes two Enter keys before it writes; writeAnswerFile takes one.
    void confirmBatch() { host.press(keys::Enter).press(keys::Enter); }
};

TEST_F(SheetFilesTest, NumberedNamesCarryTwoDigitsAndPairUp) {
    EXPECT_EQ(problemFileName(1), "DAXO_Q01.TXT");
    EXPECT_EQ(problemFileName(10), "DAXO_Q10.TXT");
    EXPECT_EQ(problemFileName(99), "DAXO_Q99.TXT");
    EXPECT_EQ(answerFileName("DAXO_Q07.TXT"), "DAXO_A07.TXT");
}

TEST_F(SheetFilesTest, OneFileHoldsTheWholeBatchLeftAligned) {
    host.files["DAXO_A.TXT"] = "older answers\r\n";
    sheetOptions.problemCount = 3;
    confirmBatch();
    writeProblemFiles(problemMenu);
    EXPECT_EQ(host.files["DAXO_A.TXT"], "older answers\r\n") << "no answer file is touched";
    EXPECT_EQ(host.files.size(), 2u);
    ASSERT_EQ(linesOf(host.files["DAXO_Q.TXT"]).size(), 3u * 16u);
    std::vector<Lines> sheets = sheetsIn("DAXO_Q.TXT");
    EXPECT_EQ(problemRowOf(sheets[0]), Problem);
    // The problems of the later sheets are not known beforehand, so each sheet is checked against
    // its own problem row. Hint 10 equals no digit, so the numbered rows are expected blank.
    for (const Lines& sheet : sheets)
        EXPECT_EQ(sheet, problemSheetOf(answerSheetOf(problemRowOf(sheet)), 10));
    EXPECT_EQ(host.files["DAXO_Q.TXT"].find('\f'), std::string::npos);
    // The comparison above passes no margin and lays its sheets out under the current options, so
    // it needs centring to be off by then.
    EXPECT_EQ(sheetOptions.centreSheet, 0);
}

TEST_F(SheetFilesTest, OneFilePerProblemWithAnswersMakesPairs) {
    sheetOptions.problemCount = 2;
    sheetOptions.singleFile = 0;
    sheetOptions.withAnswers = 1;
    confirmBatch();
    writeProblemFiles(problemMenu);
    std::vector<std::string> names;
    for (const auto& [name, content] : host.files) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"DAXO_A01.TXT", "DAXO_A02.TXT", "DAXO_Q01.TXT", "DAXO_Q02.TXT"}));
    for (std::string nn : {"01", "02"}) {
        SCOPED_TRACE(nn);
        Lines answer = linesOf(host.files["DAXO_A" + nn + ".TXT"]);
        EXPECT_EQ(answer, answerSheetOf(problemRowOf(answer)));
        EXPECT_EQ(linesOf(host.files["DAXO_Q" + nn + ".TXT"]), problemSheetOf(answer, 10));
    }
    EXPECT_EQ(problemRowOf(linesOf(host.files["DAXO_Q01.TXT"])), Problem);
}

TEST_F(SheetFilesTest, FileSetsRunToTheLastNumber) {
    // 99 is the largest number two digits can hold. The name for count + 1 must be absent, so the
    // numbering ends exactly at count.
    for (int count : {10, 99}) {
        SCOPED_TRACE(count);
        host.files.clear();
        sheetOptions.problemCount = static_cast<std::uint16_t>(count);
        sheetOptions.singleFile = 0;
        setProblem(Problem);
        confirmBatch();
        writeProblemFiles(problemMenu);
        EXPECT_EQ(host.files.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(linesOf(host.files[problemFileName(count)]).size(), 16u);
        EXPECT_EQ(host.files.count(problemFileName(count + 1)), 0u);
    }
}

TEST_F(SheetFilesTest, RotatedHintsSkipNoneInFiles) {
    struct Case {
        int start;
        std::array<int, 3> hints;
    };
    // The hint moves on one step per sheet and goes from 9 to 0 without passing through 10, which
    // shows no digit; a start at 10 also goes on to 0. The third sheet shows 1, which leaves 2 in
    // the option.
    for (Case c : {Case{9, {9, 0, 1}}, Case{10, {10, 0, 1}}}) {
        SCOPED_TRACE(c.start);
        host.files.clear();
        std::vector<int> problem;
        for (int i = 0; i < 29; ++i) problem.push_back(i % 9 + 1);  // rows long enough to hold every digit
        setProblem(problem);
        sheetOptions.problemCount = 3;
        sheetOptions.withAnswers = 1;
        sheetOptions.rotateHint = 1;
        sheetOptions.hintDigit = c.start;
        confirmBatch();
        writeProblemFiles(problemMenu);
        Lines problems = linesOf(host.files["DAXO_Q.TXT"]), answers = linesOf(host.files["DAXO_A.TXT"]);
        // 29 digits make 2 * 29 + 8 = 66 lines a sheet, with rows 1 to 26 numbered and subject to
        // the hint.
        ASSERT_EQ(problems.size(), 3u * 66u);
        ASSERT_EQ(answers.size(), 3u * 66u);
        for (std::size_t p = 0; p < 3; ++p) {
            auto from = static_cast<std::ptrdiff_t>(66 * p), to = from + 66;
            EXPECT_EQ(Lines(problems.begin() + from, problems.begin() + to),
                      problemSheetOf(Lines(answers.begin() + from, answers.begin() + to), c.hints[p]))
                << "sheet " << p + 1;
        }
        EXPECT_EQ(sheetOptions.hintDigit, 2);
    }
}

TEST_F(SheetFilesTest, AnswerFileReplacesAnOlderOneWithOneSheet) {
    sheetOptions.problemCount = 3;
    sheetOptions.withAnswers = 1;
    confirmBatch();
    writeProblemFiles(problemMenu);
    ASSERT_EQ(linesOf(host.files["DAXO_A.TXT"]).size(), 48u);
    sheetOptions.centreSheet = 1;
    setProblem(Problem);
    host.press(keys::Enter);
    writeAnswerFile();
    Lines answer = linesOf(host.files["DAXO_A.TXT"]);
    // The match with a single sheet of 16 lines, after the 48 checked above, shows that the old
    // contents are replaced and not added to.
    EXPECT_EQ(answer, answerSheetOf(Problem));
    EXPECT_EQ(Lines(answer.end() - 3, answer.end()), Lines(3, ""));
}

TEST_F(SheetFilesTest, EscAtTheConfirmationCreatesAndChangesNothing) {
    host.files["DAXO_Q.TXT"] = "kept\r\n";
    host.files["DAXO_A.TXT"] = "kept too\r\n";
    const auto before = host.files;
    // One Esc answers writeAnswerFile; Enter and then Esc stop writeProblemFiles at its second
    // question. scriptDone at the end shows that the queued keys were read.
    host.press(keys::Esc);
    writeAnswerFile();
    gameState.abortRequested = 0;  // as the print/file menu does before each action
    host.press(keys::Enter).press(keys::Esc);
    writeProblemFiles(problemMenu);
    EXPECT_EQ(host.files, before);
    EXPECT_TRUE(host.scriptDone());
}

TEST_F(SheetFilesTest, EscInsideABatchLeavesTheLaterFilesEmpty) {
    setProblemOfLength(8);  // a problem of four digits has no look for a key
    sheetOptions.problemCount = 3;
    sheetOptions.singleFile = 0;
    confirmBatch();
    host.press(keys::Esc);
    writeProblemFiles(problemMenu);
    // The nine lines are the header, the name box of three, the problem frame of three, row 1 and
    // the border below it.
    EXPECT_EQ(linesOf(host.files["DAXO_Q01.TXT"]).size(), 9u) << "up to row 1 of the first sheet";
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.files["DAXO_Q02.TXT"], "");
    EXPECT_EQ(host.files["DAXO_Q03.TXT"], "");
    EXPECT_EQ(host.files.size(), 3u);
}

TEST_F(SheetFilesTest, AFileThatCannotBeCreatedEndsTheProgram) {
    host.readOnlyDirectory = true;
    sheetOptions.withAnswers = 1;
    confirmBatch();
    EXPECT_EQ(exitCodeOf([] { writeProblemFiles(problemMenu); }), 1);
    EXPECT_TRUE(host.files.empty());
}

TEST_F(SheetFilesTest, AFullDiskEndsTheBatchWithAMessage) {
    // Taken as bytes, 2000 hold four left-aligned problem sheets of 405 bytes, line ends included,
    // so a batch of 99 runs out early.
    host.diskSpace = 2000;
    sheetOptions.problemCount = 99;
    sheetOptions.singleFile = 0;
    confirmBatch();
    EXPECT_EQ(exitCodeOf([] { writeProblemFiles(problemMenu); }), 1);
    EXPECT_NE(host.output.find("に書き込めませんでした。"_sj), std::string::npos);
    EXPECT_EQ(host.files.count("DAXO_Q99.TXT"), 0u) << "the batch did not go on";
}

}  // namespace
}  // namespace daxo
