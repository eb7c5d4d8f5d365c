// Today's date in the local time zone, for the hosts on a Unix clock.
#pragma once

#include <ctime>

#include "platform/host.h"

namespace daxo {

inline CalendarDate localDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace daxo
