#include "host/sound/fm_output.h"

#include <chrono>
#include <cstdlib>

#include "host/sound/fm_wav.h"
#include "host/system/loadable_module.h"

namespace daxo {

namespace {
class SilentOutput : public FmOutput {
public:
    void play(int) override {}
};

long long steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The sound device from the sound module (daxo_sound.so), loaded on the first
// call; null when the module is missing, does not load, or finds no device.
FmOutput* openSoundModuleDevice() {
    static const DaxoSoundOpenEntry open =
        reinterpret_cast<DaxoSoundOpenEntry>(moduleSymbol("daxo_sound", "daxo_sound_open"));
    return open ? open() : nullptr;
}
}  // namespace

std::unique_ptr<FmOutput> FmOutput::open(FmClock nowMs, DeviceOpener openDevice) {
    std::unique_ptr<FmOutput> output;
    const char* wav = std::getenv("DAXO_FM_WAV");
    if (wav && *wav)
        output = FmWavWriter::create(wav, nowMs ? std::move(nowMs) : FmClock(steadyMs));
    else if (openDevice)
        output = openDevice();
    else
        output.reset(openSoundModuleDevice());
    if (!output) output = std::make_unique<SilentOutput>();
    return output;
}

}  // namespace daxo
