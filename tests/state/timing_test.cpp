#include "state/timing.h"

#include "platform/fm_sound.h"
#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class TimingTest : public DaxoTest {
protected:
    long long unitsOf(void (*wait)()) {
        long long before = host.nowMs();
        wait();
        return host.nowMs() - before;  // one virtual millisecond a unit
    }
};

TEST_F(TimingTest, CalibrationCountsThePairsInOneClockSecond) {
    host.setTime(10, 0, 0);
    calibrateTimer();
    // Each pair is a unit wait of 1 ms and a clock reading of 1 µs.
    EXPECT_EQ(settings.timerAdjust, 999);
}

TEST_F(TimingTest, CalibrationRunsAtStartUpOnlyWhenTheTimerIsZero) {
    host.press(keys::Esc);
    run();
    EXPECT_EQ(settings.timerAdjust, 999);

    TestHost other;
    other.press(keys::Esc);
    runProgram(other, "/L0");
    EXPECT_EQ(settings.timerAdjust, 999);

    TestHost preset;
    preset.press(keys::Esc);
    runProgram(preset, "/L37");
    EXPECT_EQ(settings.timerAdjust, 37);
}

TEST_F(TimingTest, WaitsAreCountsOfUnits) {
    struct Case {
        std::int32_t timerAdjust;
        long long tenth, second;
    } cases[] = {{9, 0, 9}, {25, 2, 25}, {1000, 100, 1000}, {-5, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        settings.timerAdjust = c.timerAdjust;
        EXPECT_EQ(unitsOf(waitTenth), c.tenth) << c.timerAdjust;
        EXPECT_EQ(unitsOf(waitSecond), c.second) << c.timerAdjust;
    }
}

// The longest timer values the settings field or /L can give: the wait is
// owed to the host at once, as one sleep, however many units it counts.
TEST_F(TimingTest, AWaitCostsOneCallWhateverItsLength) {
    for (std::int32_t timerAdjust : {1000, 9999999, 2147483647}) {
        SCOPED_TRACE(timerAdjust);
        settings.timerAdjust = timerAdjust;
        const long long calls = host.unitWaitCalls;
        EXPECT_EQ(unitsOf(waitTenth), timerAdjust / 10);
        EXPECT_EQ(unitsOf(waitSecond), timerAdjust);
        EXPECT_EQ(host.unitWaitCalls - calls, 2);
    }
}

TEST_F(TimingTest, FmScalesPauseATenthAfterEachTone) {
    settings.timerAdjust = 1000;
    fmScaleUp();
    fmScaleDown();
    ASSERT_EQ(host.tones.size(), 14u);
    const int expected[] = {6, 10, 14, 18, 22, 26, 30, 32, 28, 24, 20, 16, 12, 8};
    for (std::size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(host.tones[i].n, expected[i]);
        if (i > 0) { EXPECT_EQ(host.tones[i].atMs - host.tones[i - 1].atMs, 100); }
    }
}

}  // namespace
}  // namespace daxo
