// Printing and the on-screen answer check.
#pragma once

#include <functional>

#include "state/sheet_options.h"

namespace daxo {

// The problem-creation menu, which belongs to the menus above; the print menu passes it.
using CreationMenu = void (*)();

void checkAnswersOnScreen();
void printAnswerSheet();
void printProblemSheets(CreationMenu creationMenu);
void chooseHintDigit();
void showPaperSize();
// The confirmation step shared by the printing and file actions.
void confirmSheetJob();

// The steps the printing and file actions share.
// The creation menu in automatic input mode, the hint chooser in key-input mode;
// false when the player left it with ESC.
bool sheetOptionStep(CreationMenu creationMenu);
// Confirmation; after ESC the sheet is shown on the screen only and the result is false.
bool sheetJobConfirmed();

// The batch of a problem action: problem p (from the second on a new random
// one), its answer sheet when withAnswers is 1, then the hint rotation, which
// wraps to 0 at hintWrap.  The file action opens and closes files around each
// problem through the two hooks and sends the answer sheets to the answer file.
// The hint rotation of the printer, which runs through "none"; in files it
// wraps at NoHint.
inline constexpr int PrinterHintWrap = NoHint + 1;
struct BatchSteps {
    int hintWrap = PrinterHintWrap;
    bool answersToAnswerFile = false;
    std::function<void(int p)> beforeProblem;
    std::function<void()> afterProblem;
    // Puts problem p (from the second on) in place; unset, a new random one is drawn.
    std::function<void(int p)> nextProblem;
};
void produceBatch(const BatchSteps& steps);

}  // namespace daxo
