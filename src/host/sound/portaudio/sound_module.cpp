// The sound module: FM tones on the sound device (PortAudio, ALSA), loaded by
// the host at the first tone.
#include "host/sound/fm_output.h"
#include "host/sound/portaudio/fm_device.h"

extern "C" __attribute__((visibility("default"))) daxo::FmOutput* daxo_sound_open() {
    return daxo::FmDevice::open().release();
}
