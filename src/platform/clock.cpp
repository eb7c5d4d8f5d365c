#include "platform/clock.h"

#include "platform/host.h"
#include "platform/text.h"
#include "platform/waiting.h"

namespace daxo {

ClockState clockState;

void readClock(waiting::LookPlace where) {
    TimeOfDay t = host().timeOfDay();
    // The clock has whole seconds: a loop over it can see nothing new before the next one.
    if (t.hour == clockHour && t.minute == clockMinute && t.second == clockSecond)
        waiting::nothingNew(waiting::Looked::Clock, where);
    else
        waiting::news();
    clockHour = static_cast<std::uint16_t>(t.hour);
    clockMinute = static_cast<std::uint16_t>(t.minute);
    clockSecond = static_cast<std::uint16_t>(t.second);
}

CalendarDate readDate() { return host().today(); }

void unitWait() { unitWaits(1); }

void unitWaits(std::int64_t count) {
    if (count <= 0) return;
    waiting::news();
    host().waitUnits(count);
}

void randomize() {
    readClock();
    std::string joined = numberToText(clockSecond) + numberToText(clockMinute);
    randomSeed = textToNumber(joined).value + 900429;
}

std::int32_t random(std::int32_t lo, std::int32_t hi) {
    std::int32_t range = hi - lo + 1;
    if (range <= 0) range = 1;  // no caller asks for an empty range; a division by 0 must not be reachable
    // 32-bit arithmetic as the original; the seed stays below 1000000, so nothing overflows.
    randomSeed = (randomSeed * 97 + 17) % 1000000;
    return (randomSeed / 1000) % range + lo;
}

}  // namespace daxo
