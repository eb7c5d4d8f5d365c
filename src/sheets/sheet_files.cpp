// Placeholder until this part is built.
#include "sheets/sheet_files.h"

namespace daxo {

void writeAnswerFile() {}
void writeProblemFiles() {}

}  // namespace daxo
