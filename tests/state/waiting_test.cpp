// The host sleeps exactly as long as the program cannot tell the difference:
// a loop over the input waits for input, a loop over the clock for its next
// second, and a run of unit waits is one sleep of its whole length.
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "state/settings.h"
#include "state/timing.h"
#include "support/harness.h"

namespace daxo {
namespace {

class WaitingTest : public DaxoTest {};

TEST_F(WaitingTest, AnInputWaitWithoutTheClockSleepsUntilTheInput) {
    struct Case {
        const char* commandTail;
    } cases[] = {{"/L1000"}, {"/L1000 /M"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandTail);
        TestHost h;
        h.after(5000).press(keys::Esc);  // a player who reads the menu for five seconds
        EXPECT_EQ(runProgram(h, c.commandTail), 0);
        EXPECT_GE(h.nowMs(), 5000);
        EXPECT_EQ(h.waits.timedWakes, 0);
        EXPECT_LE(h.waits.inputWakes, 2) << "one sleep until the key, not one per poll";
    }
}

TEST_F(WaitingTest, AWaitForTheButtonsReleaseSleepsUntilIt) {
    mouseInit();
    host.mouse(true, false, 100).after(3000).mouse(false, false, 100);
    while (!mouseLeftDown()) {}
    const long long pressed = host.nowMs(), wakes = host.waits.inputWakes;
    while (mouseLeftDown()) {}
    EXPECT_EQ(host.nowMs() - pressed, 3000);
    EXPECT_EQ(host.waits.inputWakes - wakes, 1);
    EXPECT_EQ(host.waits.timedWakes, 0);
}

// The answer input looks at the right button, the left one and the keys in
// turn.  A press that reaches the left button's look is news; the empty look
// at the keys after it does not make the right button's look a repeat, which
// would wait for the next change (the release).
TEST_F(WaitingTest, ALoopWaitsOnlyOnceItHasComeFullCircle) {
    mouseInit();
    host.mouse(false, true, 100).after(5000).mouse(false, false, 100);
    long long seenAt = -1;
    for (int turn = 0; turn < 100 && seenAt < 0; ++turn) {
        if (mouseRightDown()) seenAt = host.nowMs();
        if (mouseLeftDown()) break;
        pollKey();
    }
    ASSERT_GE(seenAt, 0);
    EXPECT_LT(seenAt - 36'000'000, 100) << "seen at the press, not at the release";
}

// With the mouse on, the answer input and the digit-count menu look at the
// right button and the left one before the keys.  A key changes the screen
// (news); the next two looks at the mouse must not make a wait that only the
// mouse ends, or the keys typed next go unread until a click.
TEST_F(WaitingTest, WithTheMouseOnEveryWaitOfALoopThatReadsKeysWakesForKeys) {
    struct KeysWatchingHost : TestHost {
        int mouseOnlyWaits = 0;
        void idle(WaitFor what) override {
            if (what.mouse && !what.keys) ++mouseOnlyWaits;
            TestHost::idle(what);
        }
    };
    struct Case {
        const char* name;
        std::vector<std::string_view> presses;
    } cases[] = {
        // A game: each key that steps the digit or shows the tiles, a digit,
        // then ESC stops it, ESC leaves the result and ESC ends the program.
        {"a cell",
         {keys::Enter, keys::Right, keys::Right, keys::Left, "\b", "+", "-", "T", "3", keys::Esc, keys::Esc,
          keys::Esc}},
        {"the digit-count menu", {"d", keys::Right, keys::Right, keys::Left, keys::Enter, keys::Esc}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysWatchingHost h;
        for (std::string_view p : c.presses) h.after(100).press(p);  // a key each tenth of a second
        EXPECT_EQ(runProgram(h, "/L1000 /M"), 0);
        EXPECT_TRUE(h.scriptDone());
        EXPECT_EQ(h.mouseOnlyWaits, 0);
    }
}

TEST_F(WaitingTest, AClockLoopWakesOncePerClockSecond) {
    struct Case {
        const char* name;
        bool keysToo;
        int keyAfterMs;
        long long timedWakes, endMs;
    } cases[] = {
        // The start of a game: the clock alone, and a key typed meanwhile stays pending.
        {"clock alone", false, 500, 1, 1000},
        // Keys and the clock: the key ends the wait two and a half seconds in.
        {"keys and clock", true, 2500, 2, 2500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost h;
        setHost(&h);
        h.setTime(10, 0, 0);
        readClock();
        const std::uint16_t start = clockSecond;
        h.after(c.keyAfterMs).press("k");
        if (c.keysToo) {
            while (!pollKey()) readClock();
        } else {
            do { readClock(); } while (clockSecond == start);
            EXPECT_EQ(clockSecond, start + 1);
        }
        EXPECT_EQ(h.waits.timedWakes, c.timedWakes);
        EXPECT_NEAR(static_cast<double>(h.nowMs() - 36'000'000), static_cast<double>(c.endMs), 3);
        if (!c.keysToo) { EXPECT_EQ(waitKey(), 'k'); }
        EXPECT_EQ(lastKey, 'k');
    }
    setHost(&host);
}

TEST_F(WaitingTest, UnitWaitsAreOneSleepOfTheirWholeLength) {
    settings.timerAdjust = 1000;
    const long long start = host.nowMs();
    waitTenth();
    waitSecond();
    printText("x");
    EXPECT_EQ(host.waits.unitSleeps, std::vector<long long>{1100})
        << "paid once, when the screen is next written";
    EXPECT_EQ(host.nowMs() - start, 1100);
    waitTenth();
    pollKey();
    waitTenth();
    readClock();
    EXPECT_EQ(host.waits.unitSleeps, (std::vector<long long>{1100, 100, 100}));
}

TEST_F(WaitingTest, AnEmptyPollBetweenLinesOfOutputDoesNotSleep) {
    for (int line = 0; line < 3; ++line) {
        printText("row\r\n");
        EXPECT_FALSE(pollKey());
    }
    EXPECT_EQ(host.waits.inputWakes + host.waits.timedWakes, 0);
    EXPECT_EQ(host.nowMs(), 36000000 + 3) << "each look at the keyboard only";
}

TEST_F(WaitingTest, CalibrationCountsAsBeforeAndWaitsOnceForTheFirstSecond) {
    host.setTime(10, 0, 0);
    calibrateTimer();
    EXPECT_EQ(settings.timerAdjust, 999);
    EXPECT_EQ(host.waits.timedWakes, 1) << "the wait for the start of a second";
    EXPECT_EQ(host.waits.unitSleeps, std::vector<long long>(999, 1)) << "each clock reading pays its unit";
}

}  // namespace
}  // namespace daxo
