// Measuring rendered FM tones: pitch by a windowed DFT, steps between samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace daxo {

// Samples [from, from + count) under a Hann window.
inline std::vector<double> hannWindowed(const std::vector<float>& x, std::size_t from, std::size_t count) {
    std::vector<double> w(count);
    for (std::size_t i = 0; i < count; ++i)
        w[i] = (0.5 -
                0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count))) *
               x[from + i];
    return w;
}

// Power at freq of windowed samples (Goertzel).
inline double powerAt(const std::vector<double>& windowed, double freq, int rate) {
    double coeff = 2 * std::cos(2 * std::numbers::pi * freq / rate), s1 = 0, s2 = 0;
    for (double v : windowed) {
        double s = v + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// The frequency of the strongest partial between 100 Hz and 3 kHz.
inline double measuredPitch(const std::vector<float>& x, std::size_t from, std::size_t count, int rate) {
    std::vector<double> windowed = hannWindowed(x, from, count);
    auto best = [&](double low, double high, double step) {
        double bestFreq = low, bestPower = -1;
        for (double f = low; f <= high; f += step) {
            double p = powerAt(windowed, f, rate);
            if (p > bestPower) bestPower = p, bestFreq = f;
        }
        return bestFreq;
    };
    double coarse = best(100, 3000, 2);
    return best(coarse - 2, coarse + 2, 0.05);
}

// The largest difference between neighbouring samples: a click is a step
// far larger than a tone's own waveform takes.
inline float largestStep(const std::vector<float>& x) {
    float step = 0;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
}

inline float largestMagnitude(const std::vector<float>& x) {
    float m = 0;
    for (float s : x) m = std::max(m, std::abs(s));
    return m;
}

}  // namespace daxo
