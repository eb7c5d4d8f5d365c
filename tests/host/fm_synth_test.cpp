#include "host/sound/fm_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/fm_signal.h"

namespace daxo {
namespace {

constexpr int Rate = FmSampleRate;
constexpr std::size_t Ms = Rate / 1000;

double pitchOfTone(int n) {
    std::vector<float> x = synthesiseNote(n, Rate);
    return measuredPitch(x, 20 * Ms, 60 * Ms, Rate);
}

// Each step of the game's scales is four tone numbers, a major third.
void expectScale(const std::vector<int>& tones, double stepRatio) {
    double previous = pitchOfTone(tones.front());
    for (std::size_t i = 1; i < tones.size(); ++i) {
        double pitch = pitchOfTone(tones[i]);
        EXPECT_NEAR(pitch / previous, stepRatio, stepRatio * 0.01)
            << "tone " << tones[i - 1] << " to " << tones[i];
        previous = pitch;
    }
}

TEST(FmSynthTest, MeasuredPitchClimbsThroughTheScaleUpAndFallsThroughTheScaleDown) {
    double third = std::exp2(4 / 12.0);
    expectScale({6, 10, 14, 18, 22, 26, 30}, third);
    expectScale({32, 28, 24, 20, 16, 12, 8}, 1 / third);
    EXPECT_NEAR(pitchOfTone(15), 440.0, 2.0);
}

TEST(FmSynthTest, EveryToneIsShortRisesFromSilenceDecaysAndEndsInSilence) {
    for (int n : {0, 6, 18, 32, 48}) {
        SCOPED_TRACE(n);
        std::vector<float> x = synthesiseNote(n, Rate);
        ASSERT_GE(x.size(), 100 * Ms);
        ASSERT_LE(x.size(), 150 * Ms);

        // Room for a fading tone under a new one, and far from clipping.
        float peak = largestMagnitude(x);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.5f);

        EXPECT_EQ(x.front(), 0.0f);
        for (std::size_t i = 0; i < Ms / 2; ++i)
            EXPECT_LT(std::abs(x[i]), 0.1f * peak) << "attack at sample " << i;
        for (std::size_t i = x.size() - Ms / 2; i < x.size(); ++i) EXPECT_LT(std::abs(x[i]), 0.001f * peak);

        // Peak level per 10 ms: the loudest is the first, then every one is quieter.
        std::vector<float> levels;
        for (std::size_t from = 0; from + 10 * Ms <= x.size(); from += 10 * Ms)
            levels.push_back(largestMagnitude(
                {x.begin() + static_cast<long>(from), x.begin() + static_cast<long>(from + 10 * Ms)}));
        EXPECT_EQ(levels.front(), peak);
        for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_LT(levels[i], levels[i - 1]) << "window " << i;
        EXPECT_LT(levels.back(), 0.1f * peak);
    }
}

// The console's bell: the DOS speaker's square beep, a tenth of a second of
// 2000 Hz at one level, from silence to silence without a click.
TEST(FmSynthTest, TheBellIsATenthOfASecondOfASquareWaveAt2000Hz) {
    std::vector<float> x = synthesiseNote(BellTone, Rate);
    ASSERT_EQ(x.size(), 100 * Ms);
    EXPECT_NEAR(measuredPitch(x, 10 * Ms, 80 * Ms, Rate), 2000.0, 2.0);
    EXPECT_EQ(x.front(), 0.0f);
    EXPECT_LT(std::abs(x.back()), 0.01f);
    EXPECT_FLOAT_EQ(largestMagnitude(x), 0.1f);
    int atFullLevel = 0;
    for (std::size_t i = 5 * Ms; i < 95 * Ms; ++i) atFullLevel += std::abs(x[i]) == largestMagnitude(x);
    EXPECT_EQ(atFullLevel, static_cast<int>(90 * Ms)) << "a square wave: every sample at the one level";
}

TEST(FmSynthTest, TimbreHasOvertonesThatMellowAsTheToneRingsOut) {
    for (int n : {6, 32}) {
        SCOPED_TRACE(n);
        std::vector<float> x = synthesiseNote(n, Rate);
        FmNote note(n, Rate);
        auto overtones = [&](std::size_t fromMs) {
            std::vector<double> w = hannWindowed(x, fromMs * Ms, 30 * Ms);
            double fundamental = powerAt(w, note.pitch(), Rate);
            double third = powerAt(w, 3 * note.pitch(), Rate);
            double fifth = powerAt(w, 5 * note.pitch(), Rate);
            return (third + fifth) / fundamental;
        };
        EXPECT_GT(overtones(0), 0.05);  // a bare sine has none
        EXPECT_LT(overtones(90), overtones(0) / 4);
    }
}

}  // namespace
}  // namespace daxo
