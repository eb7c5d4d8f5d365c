#include "host/sound/fm_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace daxo {

namespace {
constexpr double DurationS = 0.130;
constexpr double AttackS = 0.003;
constexpr double DecayS = 0.040;    // time constant of the amplitude decay
constexpr double ReleaseS = 0.020;  // the last stretch fades to exactly zero
constexpr double Peak = 0.4;        // room for a cut tone fading under a new one

// The modulation index falls from bright to mellow as the note rings out.
constexpr double IndexStart = 1.8, IndexEnd = 0.3, IndexDecayS = 0.030;

// The game uses tones 6 to 32; beyond this range the carrier would be too low
// to hear or its partials would fold back above half the sample rate.
constexpr int LowestTone = 0, HighestTone = 48;

constexpr double BellHz = 2000, BellS = 0.100, BellLevel = 0.1;
constexpr double BellEdgeS = 0.002;  // the square wave starts and stops without a click

double envelope(double t) {
    if (t < AttackS) {
        double s = std::sin(std::numbers::pi / 2 * t / AttackS);
        return s * s;
    }
    double level = std::exp(-(t - AttackS) / DecayS);
    double untilEnd = DurationS - t;
    if (untilEnd < ReleaseS) {
        double s = std::sin(std::numbers::pi / 2 * std::max(untilEnd, 0.0) / ReleaseS);
        level *= s * s;
    }
    return level;
}
}  // namespace

FmNote::FmNote(int n, int sampleRate)
    : bell_(n == BellTone),
      pitch_(bell_ ? BellHz : 440.0 * std::exp2((std::clamp(n, LowestTone, HighestTone) - 15) / 12.0)),
      rate_(sampleRate),
      length_(static_cast<std::size_t>((bell_ ? BellS : DurationS) * sampleRate)) {}

float FmNote::sample(std::size_t i) const {
    if (i >= length_) return 0.0f;
    double t = static_cast<double>(i) / rate_;
    if (bell_) {
        const double edge = std::min({t, BellS - t, BellEdgeS}) / BellEdgeS;
        const double square = std::fmod(t * pitch_, 1.0) < 0.5 ? 1.0 : -1.0;
        return static_cast<float>(BellLevel * std::max(edge, 0.0) * square);
    }
    double phase = 2 * std::numbers::pi * pitch_ * t;
    double index = IndexEnd + (IndexStart - IndexEnd) * std::exp(-t / IndexDecayS);
    return static_cast<float>(Peak * envelope(t) * std::sin(phase + index * std::sin(2 * phase)));
}

std::vector<float> synthesiseNote(int n, int sampleRate) {
    FmNote note(n, sampleRate);
    std::vector<float> out(note.length());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = note.sample(i);
    return out;
}

}  // namespace daxo
