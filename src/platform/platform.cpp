#include "platform/platform.h"

namespace daxo {

void resetPlatformState() {
    keyboard = KeyboardState{};
    resetMouseDriver();
    clockState = ClockState{};
    scratchText.clear();
    commandLine.clear();
    forgetOpenFiles();
}

}  // namespace daxo
