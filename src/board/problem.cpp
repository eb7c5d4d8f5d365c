#include "board/problem.h"

#include "frame/settings.h"
#include "game/game_state.h"
#include "platform/platform.h"

namespace daxo {

std::array<std::uint8_t, 4> DigitHistory{};

int nextProblemDigit() {
    auto& h = DigitHistory;
    h[1] = h[2];
    h[2] = h[3];
    do {
        h[3] = static_cast<std::uint8_t>(random(1, 9));
    } while (h[3] == h[2] || h[3] == h[1]);
    return h[3];
}

void generateProblem() {
    for (int i = 1; i <= settings.digitCount && i <= 29; ++i) {
        auto d = static_cast<std::uint8_t>(nextProblemDigit());
        CurrentRow[i] = d;
        ProblemDigits[i] = d;
    }
}

void enterProblem() {}

}  // namespace daxo
