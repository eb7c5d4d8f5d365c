// FM tones through PortAudio: the mixer renders on the library's own callback
// thread and meets the game's thread only in the mixer's request queue.
#pragma once

#include <cstddef>
#include <memory>

#include "host/sound/fm_mixer.h"
#include "host/sound/fm_output.h"

namespace daxo {

class FmDevice : public FmOutput {
public:
    // Called on the callback thread with every block just rendered (for measurements).
    using BlockObserver = void (*)(const float* block, std::size_t frames, void* context);

    // The default output device, or null when there is none or it fails.
    // Nothing the library or the sound system prints reaches the terminal.
    static std::unique_ptr<FmDevice> open(BlockObserver observer = nullptr, void* context = nullptr);
    ~FmDevice() override;

    void play(int n) override { mixer_.request(n); }

    int sampleRate() const { return sampleRate_; }
    // What the device reports as the delay from a rendered block to the speaker.
    double outputLatencySeconds() const { return outputLatency_; }

private:
    struct Callback;
    FmDevice(int sampleRate, BlockObserver observer, void* context);

    int sampleRate_;
    FmMixer mixer_;
    BlockObserver observer_;
    void* context_;
    void* stream_ = nullptr;
    double outputLatency_ = 0;
};

}  // namespace daxo
