/*
 * Runs the dialogues for printing problem and answer sheets and drives produceSheet for each one.
 * The steps communicate through shared state: sheetOptions says what the next sheet is and where
 * it goes, and a nonzero abortRequested means the player pressed Escape. Each function therefore
 * sets its options before calling produceSheet, and the callers test the abort after each
 * question.
 */
#include "sheets/printing.h"

#include <array>
#include <string_view>

#include "board/problem.h"
#include "board/screen_places.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "sheets/sheet_layout.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

namespace {

constexpr std::string_view AnswerCheckPrompt =
    "  ◆答えの確認◆    何かキーをおすごとに、次の行を表示します。  "_sj;
constexpr std::string_view AnswerCheckClosing = "※ [実行]をおして ※ "_sj;
constexpr std::string_view AnswerPrintPrompt =
    "　◆答えの印刷◆　　Ｂ５用紙をセットし、[実行]をおして下さい。　"_sj;
constexpr std::string_view ProblemPrintPrompt =
    "  ◆問題の印刷◆　　Ｂ５用紙をセットし、[実行]をおして下さい。　"_sj;
constexpr std::string_view HintPrompt =
    "　　　　　　　  ◆ヒントにする数字を指定できます◆　　　　　　　　 "_sj;
constexpr std::string_view HintArrows = "[←]      [→]"_sj;
// The hint chooser's arrows; its value stands between them, from column 40.
constexpr ScreenPlace HintChooser{17, 35};

// Indexed by hintDigit, NoHint last.
constexpr std::array<std::string_view, NoHint + 1> HintTexts{
    " ０ "_sj, " １ "_sj, " ２ "_sj, " ３ "_sj, " ４ "_sj, " ５ "_sj,
    " ６ "_sj, " ７ "_sj, " ８ "_sj, " ９ "_sj, "なし"_sj,
};

void showPrintingPrompt(std::string_view prompt) {
    locate(SheetPrompt);
    printStyled(Style::BrightOnYellow, prompt);
    // Has to follow the prompt, since it overwrites the paper size written there.
    showPaperSize();
    newLine();
}

}  // namespace

void confirmSheetJob() {
    do {
        // Drops keys typed ahead, so that an earlier press cannot answer the question.
        flushKeys();
        waitKey();
        translateSpecialKey();
    } while (lastKey != Key::Escape && lastKey != Key::Enter);
    if (lastKey == Key::Escape) {
        gameState.abortRequested = 1;
        sheetOptions.sheetOutput = SheetOutput::Screen;
    }
}

bool sheetJobConfirmed() {
    confirmSheetJob();
    if (gameState.abortRequested == 0) return true;
    // A refusal still calls produceSheet once, with the abort set and the output turned to the
    // screen; the caller must not call it again.
    produceSheet();
    return false;
}

bool sheetOptionStep(CreationMenu creationMenu) {
    if (settings.inputMode == 1)
        creationMenu();
    else
        chooseHintDigit();
    return gameState.abortRequested == 0;
}

void produceBatch(const BatchSteps& steps) {
    for (int p = 1; p <= sheetOptions.problemCount; ++p) {
        // The first problem must already exist on entry; new ones are made from the second on.
        if (p >= 2) {
            if (steps.nextProblem)
                steps.nextProblem(p);
            else
                generateProblem();
        }
        if (steps.beforeProblem) steps.beforeProblem(p);
        produceSheet();
        if (sheetOptions.withAnswers == 1) {
            // The answer sheet is for the same problem, so the row is restored before the second
            // pass. Both options are put back afterwards, or the next problem would come out as an
            // answer sheet.
            restoreCurrentRow();
            sheetOptions.problemSheet = 0;
            if (steps.answersToAnswerFile) sheetOptions.toAnswerFile = 1;
            produceSheet();
            sheetOptions.problemSheet = 1;
            sheetOptions.toAnswerFile = 0;
        }
        if (steps.afterProblem) steps.afterProblem();
        // The digit advances only when rotateHint is 1, as the increment is on the right of the
        // &&. With a hintWrap of 10, digit 9 is followed by 0.
        if (sheetOptions.rotateHint == 1 && ++sheetOptions.hintDigit >= steps.hintWrap)
            sheetOptions.hintDigit = 0;
    }
}

void checkAnswersOnScreen() {
    sheetOptions.problemSheet = 0;
    sheetOptions.sheetOutput = SheetOutput::Screen;
    locate(SheetPrompt);
    printStyled(Style::Cyan, AnswerCheckPrompt);
    produceSheet();
    locate(ContinueNotice);
    printStyled(Style::BrightYellow, AnswerCheckClosing);
    while (waitKey() != Key::Escape && lastKey != Key::Enter) {}
}

void printAnswerSheet() {
    sheetOptions.problemSheet = 0;
    sheetOptions.sheetOutput = SheetOutput::Printer;
    showPrintingPrompt(AnswerPrintPrompt);
    if (sheetJobConfirmed()) produceSheet();
}

void printProblemSheets(CreationMenu creationMenu) {
    sheetOptions.problemSheet = 1;
    sheetOptions.sheetOutput = SheetOutput::Printer;
    if (!sheetOptionStep(creationMenu)) return;
    showPrintingPrompt(ProblemPrintPrompt);
    if (!sheetJobConfirmed()) return;
    // Without steps, each further problem comes from generateProblem.
    produceBatch({});
}

void chooseHintDigit() {
    locate(SheetPrompt);
    printStyled(Style::Cyan, HintPrompt);
    locate(HintChooser);
    printStyled(Style::BrightYellow, HintArrows);
    for (;;) {
        locate(HintChooser.row, 40);
        printStyled(Style::BrightOnMagenta, HintTexts[static_cast<std::size_t>(sheetOptions.hintDigit)]);
        parkCursor();
        waitKey();
        translateSpecialKey();
        if (lastKey == Key::Right || lastKey == Key::Pc98Right) {
            // The choices form a ring with NoHint between 9 and 0, which also keeps hintDigit a
            // valid index into HintTexts.
            if (++sheetOptions.hintDigit > NoHint) sheetOptions.hintDigit = 0;
        } else if (lastKey == Key::Left || lastKey == Key::Backspace) {
            if (--sheetOptions.hintDigit < 0) sheetOptions.hintDigit = NoHint;
        } else if (lastKey == Key::Escape) {
            // sheetOptionStep reads this to report the cancelled choice.
            gameState.abortRequested = 1;
            break;
        } else if (lastKey == Key::Enter) {
            break;
        }
    }
    locate(HintChooser);
    // 14 columns cover both arrows and the value between them.
    printSpaces(14);
}

void showPaperSize() {
    const SheetPaper paper = paperForDigits(settings.digitCount);
    if (paper == SheetPaper::B5) return;  // the prompt's own "Ｂ５"
    locate(15, 29);
    // Replaces the prompt's size in place; the new text is equally wide.
    printStyled(Style::BrightOnYellow, paper == SheetPaper::A4 ? "Ａ４"_sj : "Ｂ４"_sj);
}

}  // namespace daxo
