// The test host: keys and mouse events scripted in advance, a virtual clock,
// an in-memory directory, and the screen captured in a virtual console.
//
// Virtual time: a unit wait or an empty look at the keyboard or the mouse takes
// 1 ms, a clock reading 1 µs.  An idle wait lasts until what may end it: the
// next scripted input, or the next whole second of the clock.
// A script item becomes available only once the program has waited for input
// (polled and found nothing) since the item before it was taken, and once its
// delay has passed on the virtual clock: keys arrive as a player would type
// them, one when the program is ready for it.  Input scripted when none is
// pending counts from then, so a test may call one operation after another and
// script the keys of each just before it.  A program that
// keeps waiting after the script has run out throws ScriptExhausted.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/console/virtual_console.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace daxo {

struct ProgramExit {
    int code;
};

struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Key bytes as the console delivers them after a cursor or function key.
namespace keys {
inline constexpr std::string_view Up = "\x1bH", Down = "\x1bP", Left = "\x1bK", Right = "\x1bM";
inline constexpr std::string_view Esc = "\x1b", Enter = "\r", Tab = "\t", Space = " ";
}  // namespace keys

class TestHost : public Host {
public:
    TestHost();

    // --- the script -------------------------------------------------------
    // Each character of text (Shift-JIS) is typed as a key of its own.
    TestHost& type(std::string_view text);
    // All bytes at once, as one key (a cursor key) or as keys typed ahead.
    TestHost& press(std::string_view bytes);
    // The next item is available only once ms of virtual time have passed.
    TestHost& after(int ms);
    // The next item arrives during the program's next unit wait (keys typed
    // while it pauses) instead of once it next waits for input.
    TestHost& whilePausing();
    // The mouse moves to column x units with these buttons held.
    TestHost& mouse(bool left, bool right, int x);
    // A left click: button down at x, released after 50 ms.
    TestHost& click(int x);
    // The test's own step, run when the program next reads input after the item
    // before it: it may read the screen and script what follows.
    TestHost& then(std::function<void()> action);
    // The window's close button, when the program next reads input after the
    // item before it: the buttons let go and the close asked from then on.
    TestHost& closeButton();
    bool scriptDone() const { return script_.empty(); }

    // --- what the program did -------------------------------------------
    VirtualConsole screen;
    std::string output;   // every byte written to the console
    std::string printer;  // every byte sent to the printer
    std::vector<std::string> printJobs;
    PrintOutcome printOutcome;  // what every job's end reports
    struct Tone {
        long long atMs;
        int n;
    };
    std::vector<Tone> tones;
    int mouseOpens = 0;
    bool mouseShown = false;
    bool mouseAvailable = true;
    bool closed = false;  // the close button was pressed

    // --- the virtual clock ----------------------------------------------
    void setTime(int hour, int minute, int second);
    CalendarDate date{2026, 12, 21};
    long long nowMs() const { return nowUs_ / 1000; }
    // How many unit waits the program has made: its pauses, in the units they are counted in.
    long long unitWaits = 0;
    long long unitWaitCalls = 0;  // the calls that owed them
    // How the program waited, as a real host would have slept: each idle wait
    // that was ended by input or by the clock (an idle that returns at once, as
    // after news, is neither), and each sleep paying owed unit waits, in units.
    struct Waits {
        long long inputWakes = 0, timedWakes = 0;
        std::vector<long long> unitSleeps;
    } waits;

    // --- the in-memory current directory --------------------------------
    std::map<std::string, std::string> files;
    std::set<std::string> directories;     // names that are directories
    std::set<std::string> unreadable;      // exist but cannot be opened
    std::set<std::string> readOnly;        // cannot be created or replaced
    bool readOnlyDirectory = false;        // nothing new can be created or renamed
    long long diskSpace = -1;              // bytes that may still be written; -1 unlimited
    std::set<std::string> links;           // links to a file elsewhere: never opened for appending
    std::vector<std::string> notesAtExit;  // lines for standard error at the end
    int appendWrites = 0;                  // write calls to files opened for appending

    // --- Host ---------------------------------------------------------------
    void write(std::string_view bytes) override;
    int readKeyByte() override;
    void idle(WaitFor what) override;
    bool closeRequested() override { return closed; }
    bool mouseOpen() override;
    void mouseClose() override;
    void mousePointer(bool shown) override;
    MouseReport mouseState() override;
    void tone(int n) override;
    TimeOfDay timeOfDay() override;
    CalendarDate today() override { return date; }
    void waitUnits(std::int64_t count) override;
    FileKind fileKind(std::string_view name) override;
    int fileOpen(std::string_view name, bool forWrite) override;
    int fileOpenReplacing(std::string_view name, bool throughLink) override;
    std::ptrdiff_t fileRead(int handle, char* buffer, std::size_t size) override;
    bool fileWrite(int handle, std::string_view bytes) override;
    bool fileClose(int handle, bool durable) override;
    bool fileCloseReplacing(int handle, bool keep) override;
    int fileOpenAppend(std::string_view name, AppendStart& start) override;
    void noteAtExit(std::string_view text) override { notesAtExit.emplace_back(text); }
    void printerWrite(std::string_view bytes) override;
    PrintOutcome printerEndJob() override;
    [[noreturn]] void exit(int code) override;

private:
    struct Item {
        bool isMouse = false;
        std::function<void()> action;
        std::string bytes;
        MouseReport report;
        int delayMs = 0;
        bool whilePausing = false;
    };
    struct OpenFile {
        std::string name;
        std::size_t position = 0;
        bool forWrite = false;
        bool open = false;
        std::string replaces;  // the file a replacing one takes the place of
        bool append = false;
    };
    void push(Item item);
    bool frontReady() const;
    void taken();
    void tick();
    void runReadyAction();
    void payOwedUnits();
    long long inputReadyUs() const;
    bool frontWatched(const WaitFor& what) const;

    std::deque<Item> script_;
    int pendingDelay_ = 0;
    bool pendingWhilePausing_ = false;
    long long nowUs_ = 0;  // unit waits and empty polls take 1 ms, a clock reading 1 µs
    long long takenAtUs_ = 0;
    bool waitedSinceTaken_ = false;
    long long idlesWithoutInput_ = 0;
    long long owedUnits_ = 0;
    bool lookedAtInput_ = false;  // since the last idle wait
    MouseReport mouse_;
    std::vector<OpenFile> open_;
    std::string printJob_;
};

}  // namespace daxo
