// Playing FM tones one after another: a new tone starts at once and the one
// still sounding fades out under it in a few milliseconds, so nothing clicks.
#pragma once

#include <array>
#include <cstddef>

#include "host/sound/fm_queue.h"
#include "host/sound/fm_synth.h"

namespace daxo {

// The sounding voices; a plain value, so a copy can render ahead.
class FmVoices {
public:
    explicit FmVoices(int sampleRate);

    // Tone n begins with the next sample rendered.
    void start(int n);
    // Writes the next frames of the mix (mono) over out.
    void render(float* out, std::size_t frames);
    bool sounding() const;

private:
    struct Voice {
        FmNote note{0, FmSampleRate};
        std::size_t position = 0;
        bool active = false;
        bool fading = false;
        std::size_t fadeLeft = 0;
    };
    // A cut voice fades for a few milliseconds; even tones a millisecond apart
    // leave fewer than this many voices sounding at once.
    static constexpr std::size_t MaxVoices = 8;

    int sampleRate_;
    std::size_t fadeLength_;
    std::array<Voice, MaxVoices> voices_{};
};

// The voices behind a queue: the game's thread requests tones, the audio
// library's callback thread renders them.
class FmMixer {
public:
    explicit FmMixer(int sampleRate) : voices_(sampleRate) {}

    // Game thread; returns at once.  A request finding the queue full is dropped.
    void request(int n) { queue_.push(n); }
    // Callback thread: tones requested since the last call start with this block.
    void render(float* out, std::size_t frames);

private:
    SpscQueue<int, 64> queue_;
    FmVoices voices_;
};

}  // namespace daxo
