// The FM tone as a pure function of its tone number: a two-operator voice
// whose carrier is phase-modulated by a sine at twice its frequency, as the
// sound chips of the original machines would play a short beep.
#pragma once

#include <cstddef>
#include <vector>

namespace daxo {

inline constexpr int FmSampleRate = 48000;

// The console's bell, played as a tone of its own number by the hosts that
// sound it themselves (the window): the short beep of the DOS machines'
// speaker, a square wave of 2000 Hz for a tenth of a second, as the web page
// plays it.
inline constexpr int BellTone = -1;

class FmNote {
public:
    // Tone n, or the bell (BellTone).
    FmNote(int n, int sampleRate);

    // The carrier frequency in Hz: tone 15 is A4 (440 Hz) and every tone
    // number is one equal-tempered semitone.
    double pitch() const { return pitch_; }
    // Samples from the first to the last audible one; both ends are silent.
    std::size_t length() const { return length_; }
    // Sample i, 0 outside the tone.
    float sample(std::size_t i) const;

private:
    bool bell_;
    double pitch_;
    double rate_;
    std::size_t length_;
};

// The whole tone, length() samples.
std::vector<float> synthesiseNote(int n, int sampleRate = FmSampleRate);

}  // namespace daxo
