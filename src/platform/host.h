// The one narrow interface between the game and the machine it runs on.
//
// Everything the platform layer needs from outside goes through a Host: bytes
// to the console, key bytes and the mouse in, a tone, the time of day, a short
// wait, files, the printer and the end of the program.  There are two hosts:
// the machine's (src/host/: the terminal, a window, the web page, the commands
// without a screen) and the scripted test host.
//
// Waiting: every wait of the game is a loop that polls the keyboard, the mouse
// or the clock, or a count of unit waits.  The host sleeps exactly as long as
// the program cannot tell the difference: the platform layer says, through
// idle(), what the polling loop looks at, and unit waits are only owed time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace daxo {

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

struct CalendarDate {
    int year = 0, month = 0, day = 0;
};

struct MouseReport {
    // The units of x and y: the pixels of a cell of the text screen.
    static constexpr int UnitsPerColumn = 8, UnitsPerRow = 16;
    bool left = false, right = false;
    // The pixel of the 640 × 400 text screen, 0 at the left (top) edge.  A
    // host that knows only the cell gives its middle.
    int x = 0, y = 0;
};

enum class FileKind { Missing, Regular, Other };

// What a log opened for appending already holds.
struct AppendStart {
    bool isNew = false;     // nothing yet
    bool lineOpen = false;  // a last line without its line end (cut short by a power cut)
};

// What may end an idle wait: what the program has looked at, and found
// unchanged, since it last saw or did anything new.  None of them: take in
// pending input, show the screen and return at once.
struct WaitFor {
    bool keys = false;         // a key byte arrives
    bool mouse = false;        // a mouse report arrives
    bool clockSecond = false;  // timeOfDay reaches its next whole second
};

// Where a print job went.
struct PrintOutcome {
    enum class Kind {
        Printed,     // handed to the print queue, or nothing to print
        Kept,        // kept in `file`, where the printer's setting puts the pages
        NotPrinted,  // the queue did not take the job, or no pages could be made: kept in `file`
        NotCreated,  // `file` is not a regular file or could not be created
        NotWritten,  // `file` could not be written in full
    };
    Kind kind = Kind::Printed;
    std::string_view file;  // "DAXO_PRN.PDF" or "DAXO_PRN.TXT"
    // At the first job only: the setting that names no way of printing, as
    // printable ASCII (empty when the setting is known).
    std::string unknownSetting;
    // With NotCreated or NotWritten: the pages went to `file` because they were
    // not printed (as NotPrinted), not because the setting keeps them there.
    bool notPrinted = false;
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

    // True once the player has asked the program to end through the host
    // (the window's close button).  The program then ends as ESC ends it
    // wherever it is: the keyboard gives it ESC at every other look, as a
    // player pressing ESC until it ends, and the host ends no wait by input of
    // its own.  A host without such a button never asks.
    virtual bool closeRequested() { return false; }

    // Mouse: false from mouseOpen when there is no mouse to be had.
    virtual bool mouseOpen() = 0;
    virtual void mouseClose() = 0;
    virtual void mousePointer(bool shown) = 0;
    virtual MouseReport mouseState() = 0;

    // FM tone n; returns at once.
    virtual void tone(int n) = 0;

    virtual TimeOfDay timeOfDay() = 0;
    virtual CalendarDate today() = 0;
    // `count` of the fixed short wait (a millisecond) that every pause of the
    // game is counted in.  Returns at once, whatever the count: the time is
    // owed, and the host's next call of any other kind first sleeps, once, to
    // the end of all the units owed.
    virtual void waitUnits(std::int64_t count) = 0;
    void unitWait() { waitUnits(1); }

    // Files in the current directory.  fileOpen gives a handle or -1;
    // forWrite creates the file or empties an existing one; nothing is written
    // through a symbolic link of that name, and only a regular file is opened.
    virtual FileKind fileKind(std::string_view name) = 0;
    virtual int fileOpen(std::string_view name, bool forWrite) = 0;
    // A file that is to replace `name` as a whole: a new file of this process's
    // own beside it, which takes the old one's place only when closed with keep.
    // -1 when `name` exists and could not be written as it stands (read-only,
    // not a regular file).  With throughLink, a symbolic link at `name` stays
    // and the file it points to is the one replaced; otherwise a link is not written.
    virtual int fileOpenReplacing(std::string_view name, bool throughLink) = 0;
    virtual std::ptrdiff_t fileRead(int handle, char* buffer,
                                    std::size_t size) = 0;  // 0 at the end, -1 on error
    virtual bool fileWrite(int handle, std::string_view bytes) = 0;
    // Closes a file of fileOpen; with durable, the data is on the medium before
    // it returns.  False when anything written could not be kept.
    virtual bool fileClose(int handle, bool durable) = 0;
    // Closes a file of fileOpenReplacing: with keep, it is made durable and put
    // in the old one's place (with the old one's mode); otherwise it is removed
    // and the old file stays.  False when the new file could not be put in place.
    virtual bool fileCloseReplacing(int handle, bool keep) = 0;
    // A log of our own, opened for appending and created when missing; each
    // fileWrite to it is one write at its end.  -1 when it cannot be opened or
    // is not a plain file of its own (a symbolic or hard link, a directory, a
    // device).
    virtual int fileOpenAppend(std::string_view name, AppendStart& start) = 0;
    // Why the last file call that failed did, in a few words (ASCII, as "No
    // space left on device"); empty when the host cannot tell.
    virtual std::string fileFault() { return {}; }

    // Printer: the byte stream of the sheets; a job ends with each print/file action.
    virtual void printerWrite(std::string_view bytes) = 0;
    virtual PrintOutcome printerEndJob() = 0;

    // A line (Shift-JIS) for standard error once the program has ended and the
    // terminal is what it was before.
    virtual void noteAtExit(std::string_view text) = 0;

    // Ends the program.  The test host throws instead of leaving the process.
    [[noreturn]] virtual void exit(int code) = 0;

    // What the program does in an end that the host decides on (a stop
    // signal, the window closed): what is buffered is written out and the open
    // files are closed.  setHost registers it; the host calls stopping()
    // before it gives the terminal back.
    void onStop(void (*handler)()) { stopHandler_ = handler; }

protected:
    void stopping() {
        if (stopHandler_) stopHandler_();
    }

private:
    void (*stopHandler_)() = nullptr;
};

// The host the platform layer talks to; set once by main or by a test, which
// also registers the platform layer's stop handler with it.
Host& host();
void setHost(Host* h);

}  // namespace daxo
