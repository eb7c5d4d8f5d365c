/*
 * Fills currentRow and problemDigits, both counted from 1, with the same new problem.
 * generateProblem draws digits through nextProblemDigit, whose history runs on from one problem to
 * the next, and with practice weights set keeps the row triangleScore rates highest. enterProblem
 * reads a typed row instead and falls back on generateProblem when too few digits were typed.
 */
#include "board/problem.h"

#include <algorithm>

#include "platform/platform.h"
#include "state/digit_count.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace daxo {

std::array<std::uint8_t, 4> digitHistory{};

namespace {
const SumWeights* practiceWeights = nullptr;
}  // namespace

void resetBoardState() {
    digitHistory = {};
    practiceWeights = nullptr;
}

// The pointer is kept, not the table, so the weights must outlive every generateProblem call until
// they are replaced or reset.
void setPracticeWeights(const SumWeights* weights) { practiceWeights = weights; }

double triangleScore(const std::uint8_t* row, int count, const SumWeights& weights) {
    // Worked on a copy, which shrinks in place to the next row. For 3 8 5 the weights 38 and 85
    // are added, the copy becomes 1 3, and weight 13 is added last.
    std::array<std::uint8_t, MaxDigits> digits{};
    std::copy(row, row + count, digits.begin());
    double score = 0;
    for (int length = count; length > 1; --length)
        for (int i = 0; i + 1 < length; ++i) {
            score += weights[static_cast<std::size_t>(digits[i] * 10 + digits[i + 1])];
            digits[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((digits[i] + digits[i + 1]) % 10);
        }
    return score;
}

int nextProblemDigit() {
    auto& h = digitHistory;
    h[1] = h[2];
    h[2] = h[3];
    // Drawn again until it differs from the two digits before it.
    do { h[3] = static_cast<std::uint8_t>(random(1, 9)); } while (h[3] == h[2] || h[3] == h[1]);
    return h[3];
}

void generateProblem() {
    const int count = std::min<int>(settings.digitCount, MaxDigits);
    std::array<std::uint8_t, MaxDigits> best{}, candidate{};
    // Below the score of 0 used without weights, so that the single row is still taken.
    double bestScore = -1;
    for (int c = 0; c < (practiceWeights ? PracticeCandidates : 1); ++c) {
        // Rejected candidates move digitHistory on as well.
        for (int i = 0; i < count; ++i)
            candidate[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(nextProblemDigit());
        const double score = practiceWeights ? triangleScore(candidate.data(), count, *practiceWeights) : 0;
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    for (int i = 1; i <= count; ++i) {
        currentRow[i] = best[static_cast<std::size_t>(i - 1)];
        problemDigits[i] = best[static_cast<std::size_t>(i - 1)];
    }
}

namespace {

// Mark k stands where the k-th digit goes; the mark changes after 19 and after 23 digits.
constexpr ScreenPlace ProblemPrompt{15, 11};
// The guide of the digits to type, whose input field starts two columns in.
constexpr ScreenPlace ProblemGuide{17, 25};

constexpr std::string_view GuideText = "･･･････････････････::::;;;;;;"_sj;

}  // namespace

void enterProblem(void (*showDigitCount)()) {
    locate(ProblemPrompt);
    printStyled(Style::Cyan, "● 問題にする数列を入れて下さい。（    桁までの半角数字）●"_sj);
    showDigitCount();
    locate(ProblemGuide);
    printStyled(Style::Green, "【"_sj);
    printStyled(Style::OnMagenta, GuideText.substr(0, settings.digitCount));
    printStyled(Style::Green, "】"_sj);
    locate(ProblemGuide.row, ProblemGuide.column + 2);
    const std::string line = inputLine(settings.digitCount);

    int count = 0;
    for (std::size_t i = 0; i < line.size() && count < MaxDigits; i += charLength(line, i)) {
        NumberReading digit = textToNumber(std::string_view(line).substr(i, charLength(line, i)));
        // A character that is no number is skipped without using up a place.
        if (!digit.ok) continue;
        ++count;
        currentRow[count] = static_cast<std::uint8_t>(digit.value);
        problemDigits[count] = static_cast<std::uint8_t>(digit.value);
    }

    locate(ProblemPrompt);
    printSpaces(60);
    locate(ProblemGuide);
    printSpaces(40);
    if (count >= FewestDigits)
        settings.digitCount = static_cast<std::uint16_t>(count);
    else
        generateProblem();
}

}  // namespace daxo
