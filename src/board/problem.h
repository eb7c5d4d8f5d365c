// Problem rows: made at random or typed by the player.
#pragma once

#include <array>
#include <cstdint>

namespace daxo {

// H[1] … H[3]; H[2] and H[3] are the two digits generated last.  Lives for the whole run.
extern std::array<std::uint8_t, 4> digitHistory;

// The history as at program start.
void resetBoardState();
int nextProblemDigit();
void generateProblem();

// Practice: each automatic problem is the best of PracticeCandidates rows the
// generator draws one after the other, by the weights of the sums (left * 10 +
// right) of every cell of the triangle the row makes; the first best wins.
// Null (as at program start): each problem is the first row drawn.
using SumWeights = std::array<float, 100>;
inline constexpr int PracticeCandidates = 10;
void setPracticeWeights(const SumWeights* weights);
// The weights of the sums of every cell below a row of count digits.
double triangleScore(const std::uint8_t* row, int count, const SumWeights& weights);
// showDigitCount shows the count in the prompt's parentheses (the menus' digit-count field).
void enterProblem(void (*showDigitCount)());

}  // namespace daxo
