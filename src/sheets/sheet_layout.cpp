// Placeholder until this part is built.
#include "sheets/sheet_layout.h"

namespace daxo {

SheetFiles sheetFiles;
void produceSheet() {}
void emitSheetLine() {}

}  // namespace daxo
