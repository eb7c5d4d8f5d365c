// The one narrow interface between the game and the machine it runs on.
//
// Everything the platform layer needs from outside goes through a Host: bytes
// to the console, key bytes and the mouse in, a tone, the time of day, a short
// wait, files, the printer and the end of the program.  There are two hosts:
// the real Unix terminal (src/platform/host/) and the scripted test host.
//
// Waiting: every wait of the game is a loop that polls the keyboard, the mouse
// or the clock, or a count of unit waits.  The host sleeps exactly as long as
// the program cannot tell the difference: the platform layer says, through
// idle(), what the polling loop looks at, and unit waits are only owed time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace daxo {

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

struct MouseReport {
    bool left = false, right = false;
    int x = 0, y = 0;  // 8 units per text column / row, 0 at the left (top) edge
};

enum class FileKind { Missing, Regular, Other };

// What may end an idle wait: what the program has looked at, and found
// unchanged, since it last saw or did anything new.  None of them: take in
// pending input, show the screen and return at once.
struct WaitFor {
    bool keys = false;         // a key byte arrives
    bool mouse = false;        // a mouse report arrives
    bool clockSecond = false;  // timeOfDay reaches its next whole second
};

class Host {
public:
    virtual ~Host() = default;

    // Console: Shift-JIS bytes with the escape sequences of a DOS console.
    virtual void write(std::string_view bytes) = 0;

    // Keyboard: the next key byte as a DOS console would give it (Shift-JIS,
    // cursor keys as ESC and a letter), or -1 when none is pending.  Never waits.
    virtual int readKeyByte() = 0;
    // The program found nothing new and is about to look again: show what it
    // drew, then hold it until one of `what` comes.  Returns at once when one
    // is already there (a key byte or a mouse report taken in but not yet read).
    // Input it does not wait for stays pending.
    virtual void idle(WaitFor what) = 0;

    // Mouse: false from mouseOpen when there is no mouse to be had.
    virtual bool mouseOpen() = 0;
    virtual void mouseClose() = 0;
    virtual void mousePointer(bool shown) = 0;
    virtual MouseReport mouseState() = 0;

    // FM tone n; returns at once.
    virtual void tone(int n) = 0;

    virtual TimeOfDay timeOfDay() = 0;
    // The fixed short wait (a millisecond) that every pause of the game is
    // counted in.  Returns at once: the time is owed, and the host's next call
    // of any other kind first sleeps, once, to the end of all the units owed.
    virtual void unitWait() = 0;

    // Files in the current directory.  fileOpen gives a handle or -1;
    // forWrite creates the file or empties an existing one.
    virtual FileKind fileKind(std::string_view name) = 0;
    virtual int fileOpen(std::string_view name, bool forWrite) = 0;
    virtual std::ptrdiff_t fileRead(int handle, char* buffer,
                                    std::size_t size) = 0;  // 0 at the end, -1 on error
    virtual bool fileWrite(int handle, std::string_view bytes) = 0;
    // Closes the file; with durable, the data is on the medium before it returns.
    // False when anything written could not be kept.
    virtual bool fileClose(int handle, bool durable) = 0;
    virtual bool fileRename(std::string_view from, std::string_view to) = 0;
    virtual void fileRemove(std::string_view name) = 0;

    // Printer: the byte stream of the sheets; a job ends with each print/file action.
    virtual void printerWrite(std::string_view bytes) = 0;
    // False when the job could not be delivered (it is then kept where the player can find it).
    virtual bool printerEndJob() = 0;

    // Ends the program.  The test host throws instead of leaving the process.
    [[noreturn]] virtual void exit(int code) = 0;
};

// The host the platform layer talks to; set once by main or by a test.
Host& host();
void setHost(Host* h);

}  // namespace daxo
