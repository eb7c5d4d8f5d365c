// Problem and answer files.
#pragma once

namespace daxo {

void writeAnswerFile();
void writeProblemFiles();

}  // namespace daxo
