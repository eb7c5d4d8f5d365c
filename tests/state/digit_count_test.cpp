/*
 * Checks that clampDigitCount raises counts below 4 to 4 and caps them at 29 for AnyRow and at 19
 * for Playable, so that 20 gives 20 and 19.
 */
#include "state/digit_count.h"

#include <gtest/gtest.h>

namespace daxo {
namespace {

TEST(DigitCount, EveryCountLandsInTheRangeOfItsSituation) {
    struct Case {
        int count;
        std::uint16_t anyRow, playable;
    } cases[] = {
        {0, 4, 4},    {3, 4, 4},    {4, 4, 4},       {19, 19, 19}, {20, 20, 19},
        {29, 29, 19}, {30, 29, 19}, {65535, 29, 19},  // the most a hand-edited 16-bit field holds
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampDigitCount(c.count, DigitCountRange::AnyRow), c.anyRow) << c.count;
        EXPECT_EQ(clampDigitCount(c.count, DigitCountRange::Playable), c.playable) << c.count;
    }
}

}  // namespace
}  // namespace daxo
