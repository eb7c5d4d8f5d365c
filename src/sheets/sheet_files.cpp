#include "sheets/sheet_files.h"

#include <string_view>

#include "board/screen_places.h"
#include "platform/platform.h"
#include "sheets/printing.h"
#include "sheets/sheet_layout.h"
#include "state/sheet_options.h"

namespace daxo {

namespace {

constexpr std::string_view AnswerFilePrompt =
    "  ◆答えのファイル作成◆                [実行]をおして下さい。  "_sj;
constexpr std::string_view ProblemFilePrompt =
    "  ◆問題のファイル作成◆                [実行]をおして下さい。  "_sj;
constexpr std::string_view AnswerFile = "DAXO_A.TXT";
constexpr std::string_view ProblemFile = "DAXO_Q.TXT";

void showFilePrompt(std::string_view prompt) {
    locate(SheetPrompt);
    printStyled(Style::BrightOnCyan, prompt);
}

void createFiles(std::string_view problemName, std::string_view answerName) {
    fileCreate(sheetFiles.problemFile, problemName);
    if (sheetOptions.withAnswers == 1) fileCreate(sheetFiles.answerFile, answerName);
}

// DAXO_Q.TXT and DAXO_A.TXT are written beside the old ones and take their
// place at the end, so an action that fails (a full disk) leaves the old pair;
// a stop signal keeps the sheets written so far.
constexpr Replacing WholeSheetFile{.throughLink = false, .keepWhenStopped = true, .faultAsUnopened = false};

// A problem's sheets are in both files: a stop signal keeps the pair up to here.
void markSheetsWhole() {
    fileMarkWhole(sheetFiles.problemFile);
    if (sheetOptions.withAnswers == 1) fileMarkWhole(sheetFiles.answerFile);
}

void createBatchFiles() {
    fileCreateReplacing(sheetFiles.problemFile, ProblemFile, WholeSheetFile);
    if (sheetOptions.withAnswers == 1) fileCreateReplacing(sheetFiles.answerFile, AnswerFile, WholeSheetFile);
    markSheetsWhole();
}

void closeFiles() {
    fileClose(sheetFiles.problemFile);
    if (sheetOptions.withAnswers == 1) fileClose(sheetFiles.answerFile);
}

void createNumberedFiles(int p) {
    std::string name = problemFileName(p);
    createFiles(name, answerFileName(name));
}

}  // namespace

std::string problemFileName(int p) {
    std::string name("DAXO_Q");
    name += tailOf("00" + numberToText(p), 2);
    name += ".TXT";
    return name;
}

std::string answerFileName(const std::string& problemName) { return "DAXO_A" + tailOf(problemName, 6); }

void writeAnswerFile() {
    sheetOptions.problemSheet = 0;
    sheetOptions.centreSheet = 0;
    sheetOptions.sheetOutput = SheetOutput::Files;
    showFilePrompt(AnswerFilePrompt);
    newLine();
    if (!sheetJobConfirmed()) return;
    // The answer sheet of the current problem goes through the problem file under the answer file's name.
    fileCreateReplacing(sheetFiles.problemFile, AnswerFile, WholeSheetFile);
    produceSheet();
    fileClose(sheetFiles.problemFile);
}

void writeProblemFiles(CreationMenu creationMenu) {
    sheetOptions.problemSheet = 1;
    sheetOptions.centreSheet = 0;
    sheetOptions.sheetOutput = SheetOutput::Files;
    if (!sheetOptionStep(creationMenu)) return;
    showFilePrompt(ProblemFilePrompt);
    if (!sheetJobConfirmed()) return;
    writeProblemFileBatch();
}

void writeProblemFileBatch(const std::function<void(int p)>& nextProblem) {
    const bool single = sheetOptions.singleFile == 1;
    if (single) createBatchFiles();
    BatchSteps steps;
    // Kept as the original had it: docs/faithful.md, "Sheets".
    steps.hintWrap = NoHint;
    steps.answersToAnswerFile = true;
    steps.nextProblem = nextProblem;
    steps.afterProblem = single ? markSheetsWhole : closeFiles;
    if (!single) steps.beforeProblem = createNumberedFiles;
    produceBatch(steps);
    if (single) closeFiles();
}

}  // namespace daxo
