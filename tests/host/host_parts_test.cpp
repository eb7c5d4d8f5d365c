// The parts the hosts are assembled from: the key queue of the window and
// the page, and what SystemHost and DesktopHost do for every host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/console/key_queue.h"
#include "host/desktop/desktop_host.h"

namespace daxo {
namespace {

// Empties the queue as a side effect, so a later pop in the same test must give -1. The loop stops
// at a negative value and not at 0, because 0 is a byte a key may hold.
std::vector<int> drained(KeyQueue& q) {
    std::vector<int> bytes;
    for (int b; (b = q.pop()) >= 0;) bytes.push_back(b);
    return bytes;
}

TEST(KeyQueue, GivesEachByteInOrderAsZeroTo255ThenMinusOne) {
    KeyQueue q;
    EXPECT_EQ(q.pop(), -1);
    q.push("\x1bH");
    // Bytes above 0x7F catch a sign slip: returned as a signed char, 0x82 would be -126, and
    // drained would stop there as if the queue were empty.
    q.push("\x82\xa0");  // あ
    EXPECT_EQ(drained(q), (std::vector<int>{0x1b, 'H', 0x82, 0xa0}));
    EXPECT_EQ(q.pop(), -1);
}

TEST(KeyQueue, AKeyPastTheLimitIsDroppedWholeAndAShorterOneStillFits) {
    // With room for 3 bytes, ESC H takes two and leaves one. ESC P needs two and is refused
    // without storing its ESC, so "x" still gets the last place and "y" finds the queue full.
    KeyQueue q(3);
    EXPECT_TRUE(q.push("\x1bH"));
    EXPECT_FALSE(q.push("\x1bP"));
    EXPECT_TRUE(q.push("x"));
    EXPECT_FALSE(q.push("y"));
    EXPECT_EQ(drained(q), (std::vector<int>{0x1b, 'H', 'x'}));
}

// A host of the given parts with nothing of its own but a record of what the
// parts asked of it.
template <class Parts>
class Recording : public Parts {
public:
    using Clock = UnitSchedule::Clock;
    // The end times asked for. Noting them instead of sleeping keeps the tests quick and lets them
    // compare the times exactly.
    std::vector<Clock::time_point> sleeps;
    std::vector<bool> closes;  // replacing or not, one a close

    void write(std::string_view) override {}
    int readKeyByte() override { return -1; }
    void idle(WaitFor) override {}
    bool mouseOpen() override { return false; }
    void mouseClose() override {}
    void mousePointer(bool) override {}
    MouseReport mouseState() override { return {}; }
    // A [[noreturn]] function may not come back, so a host part that exits during a test ends the
    // whole test program.
    [[noreturn]] void exit(int) override { std::abort(); }

protected:
    void sleepUntil(Clock::time_point end) override { sleeps.push_back(end); }
    void afterFileClosed(bool replacing) override {
        // The part's own handling runs first, so that overriding the hook to record it takes
        // nothing away from the host under test.
        Parts::afterFileClosed(replacing);
        closes.push_back(replacing);
    }
};

// As the page: files of its own that do not wait, and no printer.
class PageLike : public SystemHost {
public:
    void tone(int) override {}
    TimeOfDay timeOfDay() override { return {}; }
    void printerWrite(std::string_view) override {}
    PrintOutcome printerEndJob() override { return {}; }
};

class HostParts : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the real name in place of the X's.
        char name[] = "/tmp/daxo-parts-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(HostParts, ADesktopFileCallFirstSleepsOnceToTheEndOfEveryUnitOwed) {
    Recording<DesktopHost> host;
    // The clock is read on both sides of the waits. The debt starts somewhere between the two
    // readings, so the end of five units must lie between before + 5 units and after + 5 units.
    const auto before = UnitSchedule::Clock::now();
    for (int i = 0; i < 5; ++i) host.unitWait();
    const auto after = UnitSchedule::Clock::now();
    EXPECT_TRUE(host.sleeps.empty()) << "a unit wait is only owed";
    EXPECT_EQ(host.fileKind(path("NONE.TXT")), FileKind::Missing);
    ASSERT_EQ(host.sleeps.size(), 1u);
    EXPECT_GE(host.sleeps[0], before + 5 * UnitSchedule::UnitLength);
    EXPECT_LE(host.sleeps[0], after + 5 * UnitSchedule::UnitLength);
    host.fileKind(path("NONE.TXT"));
    EXPECT_EQ(host.sleeps.size(), 1u) << "paid once";
}

TEST_F(HostParts, APageLikeHostsFilesDoNotWaitAndItHearsEachCloseAndWhetherItReplaced) {
    Recording<PageLike> host;
    // Leaves a unit owed, as in the desktop test. Without it the empty list of sleeps at the end
    // would prove nothing about the file calls.
    host.unitWait();
    const int a = host.fileOpen(path("DAXO_Q.TXT"), true);
    ASSERT_GE(a, 0);
    EXPECT_TRUE(host.fileWrite(a, "1\r\n"));
    EXPECT_TRUE(host.fileClose(a, false));
    const int b = host.fileOpenReplacing(path("DAXO.CFG"), true);
    ASSERT_GE(b, 0);
    EXPECT_TRUE(host.fileWrite(b, "2\r\n"));
    EXPECT_TRUE(host.fileCloseReplacing(b, true));
    EXPECT_EQ(host.closes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(host.sleeps.empty());
    // Three bytes, "2", CR and LF, are found under the final name once the replacing close is
    // done.
    EXPECT_EQ(std::filesystem::file_size(path("DAXO.CFG")), 3u);
}

}  // namespace
}  // namespace daxo
