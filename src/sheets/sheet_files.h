// Problem and answer files.
#pragma once

#include <string>

#include "sheets/printing.h"

namespace daxo {

void writeAnswerFile();
void writeProblemFiles(CreationMenu creationMenu);

// DAXO_Q01.TXT … DAXO_Q99.TXT for problem p of a batch with one file per problem,
// and the answer file that carries the same number.
std::string problemFileName(int p);
std::string answerFileName(const std::string& problemName);

}  // namespace daxo
