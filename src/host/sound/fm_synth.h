// The FM tone as a pure function of its tone number: a two-operator voice
// whose carrier is phase-modulated by a sine at twice its frequency, as the
// sound chips of the original machines would play a short beep.
#pragma once

#include <cstddef>
#include <vector>

namespace daxo {

inline constexpr int FmSampleRate = 48000;

class FmNote {
public:
    FmNote(int n, int sampleRate);

    // The carrier frequency in Hz: tone 15 is A4 (440 Hz) and every tone
    // number is one equal-tempered semitone.
    double pitch() const { return pitch_; }
    // Samples from the first to the last audible one; both ends are silent.
    std::size_t length() const { return length_; }
    // Sample i, 0 outside the tone.
    float sample(std::size_t i) const;

private:
    double pitch_;
    double rate_;
    std::size_t length_;
};

// The whole tone, length() samples.
std::vector<float> synthesiseNote(int n, int sampleRate = FmSampleRate);

}  // namespace daxo
