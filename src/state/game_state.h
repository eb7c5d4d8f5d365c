// The digit arrays, the state of a game and the row arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/digit_count.h"

namespace daxo {

// Indexed 1 … 29, as the game counts; element 0 is never used.
using DigitRow = std::array<std::uint8_t, 30>;
extern DigitRow problemDigits;
extern DigitRow currentRow;
extern DigitRow previousRow;

struct GameState {
    std::uint16_t rowLength = 0;
    std::uint16_t cellPosition = 0;
    std::uint16_t rowNumber = 0;
    std::int32_t selectedDigit = 0;
    std::string_view chosenDigitText;
    std::uint16_t lastDigitCorrect = 0;
    std::uint16_t abortRequested = 0;
    std::int32_t boardMargin = 0;
    std::int32_t correctCount = 0;
    std::int32_t wrongCount = 0;
    std::uint16_t rowPerfect = 0;
    std::uint16_t gamePerfect = 0;
    std::uint16_t firstAttempt = 0;
    std::int32_t startSecond = 0;
    std::int32_t endSecond = 0;
    std::int32_t elapsedSeconds = 0;
};
extern GameState gameState;

void computeNextRow();
// The screen row where the row being built is typed; the boards scroll up over it.
inline constexpr int BuildRow = 22;
// BuildRow's column of the cell at cellPosition.
int cellColumn();
// BuildRow's column just right of the row's closing rule, where the row number stands.
int rowCompleteColumn();

}  // namespace daxo
