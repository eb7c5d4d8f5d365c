#include "state/timing.h"

#include "platform/clock.h"
#include "state/settings.h"

namespace daxo {

// Kept as the original had it: docs/faithful.md, "The timer calibration counts".
void calibrateTimer() {
    readClock();
    std::uint16_t s = clockSecond;
    do { readClock(); } while (clockSecond == s);
    s = clockSecond;
    for (;;) {
        readClock();
        if (clockSecond != s) break;
        unitWait();
        ++settings.timerAdjust;
    }
}

namespace {
void waitUnits(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) unitWait();
}
}  // namespace

void waitTenth() { waitUnits(settings.timerAdjust / 10); }

void waitSecond() { waitUnits(settings.timerAdjust); }

}  // namespace daxo
