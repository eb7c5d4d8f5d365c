/*
 * Forces a digit count into the limits that the caller's range selects.
 */
#include "state/digit_count.h"

#include <algorithm>
#include <array>

namespace daxo {

namespace {

struct Limits {
    int fewest, most;
};

// Indexed by DigitCountRange.
constexpr std::array<Limits, 2> Ranges{{
    {FewestDigits, MaxDigits},
    {FewestDigits, LongestPlayable},
}};

}  // namespace

std::uint16_t clampDigitCount(int count, DigitCountRange range) {
    const Limits& limits = Ranges[static_cast<std::size_t>(range)];
    // A count of 25 stays 25 for AnyRow but becomes 19 for Playable; 2 becomes 4 in both.
    return static_cast<std::uint16_t>(std::clamp(count, limits.fewest, limits.most));
}

}  // namespace daxo
