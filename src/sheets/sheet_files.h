// Problem and answer files.
#pragma once

#include <functional>
#include <string>

#include "sheets/printing.h"

namespace daxo {

void writeAnswerFile();
// The files of a confirmed problem-file batch: problemCount problem sheets (with
// their answer sheets when withAnswers is 1) into DAXO_Q.TXT / DAXO_A.TXT, or
// into a numbered pair per problem when singleFile is 0.  nextProblem, when
// given, puts problem p (from the second on) in place instead of a new random one.
void writeProblemFileBatch(const std::function<void(int p)>& nextProblem = {});
void writeProblemFiles(CreationMenu creationMenu);

// DAXO_Q01.TXT … DAXO_Q99.TXT for problem p of a batch with one file per problem,
// and the answer file that carries the same number.
std::string problemFileName(int p);
std::string answerFileName(const std::string& problemName);

}  // namespace daxo
