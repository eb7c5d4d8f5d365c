// The time of day, the unit wait and the random generator.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/waiting.h"

namespace daxo {

struct ClockState {
    std::uint16_t clockHour = 0, clockMinute = 0, clockSecond = 0;
    std::int32_t randomSeed = 0;
};
extern ClockState clockState;

inline std::uint16_t& clockHour = clockState.clockHour;
inline std::uint16_t& clockMinute = clockState.clockMinute;
inline std::uint16_t& clockSecond = clockState.clockSecond;
inline std::int32_t& randomSeed = clockState.randomSeed;

// `where`: the place the program looks from, as for pollKey.
void readClock(waiting::LookPlace where = waiting::LookPlace::here());
// Today's local date.
CalendarDate readDate();
void unitWait();
// As many unit waits, at the cost of one.
void unitWaits(std::int64_t count);
void randomize();
std::int32_t random(std::int32_t lo, std::int32_t hi);

}  // namespace daxo
