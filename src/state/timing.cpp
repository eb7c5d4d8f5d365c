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

// The original counted its unit waits out one by one; a count of them costs here what one does.
void waitTenth() { unitWaits(settings.timerAdjust / 10); }

void waitSecond() { unitWaits(settings.timerAdjust); }

}  // namespace daxo
