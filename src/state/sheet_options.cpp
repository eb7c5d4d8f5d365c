/*
 * Holds the shared sheet options and sets their start values.
 */
#include "state/sheet_options.h"

namespace daxo {

SheetOptions sheetOptions;

void setSheetOptionDefaults() {
    sheetOptions.problemCount = 1;
    sheetOptions.centreSheet = 1;
    sheetOptions.singleFile = 1;
    // A zeroed hintDigit would leave the digit 0 visible.
    sheetOptions.hintDigit = NoHint;
    sheetOptions.rotateHint = 0;
    sheetOptions.withAnswers = 0;
}

}  // namespace daxo
