// Placeholder until this part is built.
#include "board/problem.h"

namespace daxo {

std::array<std::uint8_t, 4> DigitHistory{};
int nextProblemDigit() { return 1; }
void generateProblem() {}
void enterProblem() {}

}  // namespace daxo
