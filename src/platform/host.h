// The one narrow interface between the game and the machine it runs on.
//
// Everything the platform layer needs from outside goes through a Host: bytes
// to the console, key bytes and the mouse in, a tone, the time of day, a short
// wait, files, the printer and the end of the program.  There are two hosts:
// the real Unix terminal (src/platform/host/) and the scripted test host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace daxo {

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

struct MouseReport {
    bool left = false, right = false;
    int x = 0, y = 0;  // 8 units per text column / row, 0 at the left (top) edge
};

enum class FileKind { Missing, Regular, Other };

class Host {
public:
    virtual ~Host() = default;

    // Console: Shift-JIS bytes with the escape sequences of a DOS console.
    virtual void write(std::string_view bytes) = 0;

    // Keyboard: the next key byte as a DOS console would give it (Shift-JIS,
    // cursor keys as ESC and a letter), or -1 when none is pending.  Never waits.
    virtual int readKeyByte() = 0;
    // Nothing was pending: give the processor up for about a millisecond,
    // returning at once when input arrives.
    virtual void idle() = 0;

    // Mouse: false from mouseOpen when there is no mouse to be had.
    virtual bool mouseOpen() = 0;
    virtual void mouseClose() = 0;
    virtual void mousePointer(bool shown) = 0;
    virtual MouseReport mouseState() = 0;

    // FM tone n; returns at once.
    virtual void tone(int n) = 0;

    virtual TimeOfDay timeOfDay() = 0;
    virtual CalendarDate today() = 0;
    // The fixed short wait that every pause of the game is counted in.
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
    // A log of our own, opened for appending and created when missing; each
    // fileWrite to it is one write at its end.  -1 when it cannot be opened or
    // is not a plain file of its own (a symbolic or hard link, a directory, a
    // device).  isNew tells that it held nothing yet.
    virtual int fileOpenAppend(std::string_view name, bool& isNew) = 0;

    // Printer: the byte stream of the sheets; a job ends with each print/file action.
    virtual void printerWrite(std::string_view bytes) = 0;
    // False when the job could not be delivered (it is then kept where the player can find it).
    virtual bool printerEndJob() = 0;

    // A line (Shift-JIS) for standard error once the program has ended and the
    // terminal is what it was before.
    virtual void noteAtExit(std::string_view text) = 0;

    // Ends the program.  The test host throws instead of leaving the process.
    [[noreturn]] virtual void exit(int code) = 0;
};

// The host the platform layer talks to; set once by main or by a test.
Host& host();
void setHost(Host* h);

}  // namespace daxo
