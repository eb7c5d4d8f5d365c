// The sound module: FM tones on the sound device (PortAudio, ALSA), loaded by
// the host at the first tone.
#include "platform/host/fm_device.h"
#include "platform/host/loadable_module.h"

extern "C" __attribute__((visibility("default"))) daxo::FmOutput* daxo_sound_open() {
    return daxo::FmDevice::open().release();
}
