/*
 * Pins down the random generator and the clock against a host whose time the tests set.
 */
#include "platform/clock.h"

#include "support/harness.h"

namespace daxo {
namespace {

class ClockTest : public DaxoTest {};

TEST_F(ClockTest, RandomFollowsTheGeneratorExactly) {
    randomSeed = 900429;
    EXPECT_EQ(random(1, 9), 9);
    EXPECT_EQ(randomSeed, 341630);
    EXPECT_EQ(random(1, 9), 4);
    EXPECT_EQ(randomSeed, 138127);
}

TEST_F(ClockTest, RandomizeJoinsSecondAndMinute) {
    host.setTime(12, 5, 7);
    randomize();
    // The numbers are joined as digits, 7 and 5 to 75, and added to 900429; the hour takes no
    // part.
    EXPECT_EQ(randomSeed, 900504);
    host.setTime(9, 45, 30);
    randomize();
    EXPECT_EQ(randomSeed, 903474);
}

TEST_F(ClockTest, ReadClockGivesTheTimeOfDay) {
    host.setTime(23, 59, 58);
    readClock();
    EXPECT_EQ(clockHour, 23);
    EXPECT_EQ(clockMinute, 59);
    EXPECT_EQ(clockSecond, 58);
    // Enough waiting to carry 23:59:58 past midnight.
    for (int i = 0; i < 2000; ++i) unitWait();
    readClock();
    EXPECT_EQ(clockHour, 0);
    EXPECT_EQ(clockSecond, 0);
}

}  // namespace
}  // namespace daxo
