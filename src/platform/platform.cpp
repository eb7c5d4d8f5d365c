/*
 * Resets the platform's records in place, so references such as lastKey stay bound.
 */
#include "platform/platform.h"

namespace daxo {

void resetPlatformState() {
    keyboard = KeyboardState{};
    resetMouseDriver();
    clockState = ClockState{};
    commandLine.clear();
    forgetOpenFiles();
}

}  // namespace daxo
