// FM tones through SDL's audio, for the window: the same synthesis as the
// sound module's device, without PortAudio.
#pragma once

#include <memory>

#include "host/sound/fm_output.h"

namespace daxo {

// The default output device, or null when SDL has none.
std::unique_ptr<FmOutput> openSdlFmOutput();

}  // namespace daxo
