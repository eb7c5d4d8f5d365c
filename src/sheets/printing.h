// Printing and the on-screen answer check.
#pragma once

namespace daxo {

void checkAnswersOnScreen();
void printAnswerSheet();
void printProblemSheets();
void chooseHintDigit();
void showPaperSize();
// The confirmation step shared by the printing and file actions.
void confirmSheetJob();

}  // namespace daxo
