// The local time of day, today's date and a steady millisecond count, for the
// hosts on a Unix clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/host.h"

namespace daxo {

inline std::tm localTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

inline TimeOfDay localTimeOfDay(std::time_t t) {
    const std::tm local = localTime(t);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

inline CalendarDate localDate() {
    const std::tm local = localTime(std::time(nullptr));
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

inline std::int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace daxo
