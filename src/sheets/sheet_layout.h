// Laying out one problem or answer sheet.
#pragma once

#include "platform/files.h"

namespace daxo {

// The problem file and the answer file of a file action.
struct SheetFiles {
    TextFile problemFile;
    TextFile answerFile;
};
extern SheetFiles sheetFiles;

void produceSheet();
void emitSheetLine();

}  // namespace daxo
