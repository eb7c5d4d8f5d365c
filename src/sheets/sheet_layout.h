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

// One sheet of the current problem: its 2N + 8 lines to the printer, a file or
// nowhere (sheetOutput), echoed on the screen from row 19.  On entry currentRow
// must equal problemDigits; on return it holds the goal in currentRow[1].
// The sheet files as at program start.
void resetSheetState();

void produceSheet();
void emitSheetLine();

// Puts the problem back into currentRow after a sheet has worked it down.
void restoreCurrentRow();

}  // namespace daxo
