// Placeholder until this part is built.
#include "sheets/printing.h"

namespace daxo {

void checkAnswersOnScreen() {}
void printAnswerSheet() {}
void printProblemSheets() {}
void chooseHintDigit() {}
void showPaperSize() {}
void confirmSheetJob() {}

}  // namespace daxo
