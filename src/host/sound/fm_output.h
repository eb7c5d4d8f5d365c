// FM tones on the real host's sound device.
#pragma once

#include <functional>
#include <memory>

namespace daxo {

// A clock in milliseconds, for placing tones in time.
using FmClock = std::function<long long()>;

class FmOutput {
public:
    virtual ~FmOutput() = default;
    // Starts tone n and returns at once.
    virtual void play(int n) = 0;

    // The sound device, or a silent output when there is none.  When the
    // environment variable DAXO_FM_WAV names a file, the tones go into that
    // WAV file instead, timed by nowMs (by default the system's steady clock).
    // The device comes from openDevice, by default the sound module's, loaded
    // at the first open; without the module the output is silent.
    using DeviceOpener = std::unique_ptr<FmOutput> (*)();
    static std::unique_ptr<FmOutput> open(FmClock nowMs = {}, DeviceOpener openDevice = nullptr);
};

}  // namespace daxo

// The entry point the sound module exports: its device, or null when there is none.
extern "C" {
using DaxoSoundOpenEntry = daxo::FmOutput* (*)();
}
