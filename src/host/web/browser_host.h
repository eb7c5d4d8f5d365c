// The host of the web page: the console shown in a canvas and in a text copy
// for screen readers, keys from the browser's keyboard events, the mouse and
// touch on the canvas, files in the page's own storage, tones through Web
// Audio, the sheets printed through the browser's print dialog.
//
// The game's loops block as they do everywhere; each wait gives the page back
// to the browser (Asyncify) until input comes or the wait is over, so a page
// waiting for a key costs what a still page costs.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "host/console/key_queue.h"
#include "host/console/virtual_console.h"
#include "host/pixel/pixel_screen.h"
#include "host/system/system_host.h"
#include "host/web/screen_news.h"

namespace daxo {

class BrowserHost : public SystemHost {
public:
    BrowserHost();

    void write(std::string_view bytes) override;
    int readKeyByte() override;
    void idle(WaitFor what) override;
    bool mouseOpen() override;
    void mouseClose() override;
    void mousePointer(bool shown) override;
    MouseReport mouseState() override;
    void tone(int n) override;
    TimeOfDay timeOfDay() override;
    void printerWrite(std::string_view bytes) override;
    PrintOutcome printerEndJob() override;
    // The notes are said on the browser's console when the program ends.
    [[noreturn]] void exit(int code) override;
    // The game log's lines tell the screen reader the result's seconds.
    int fileOpenAppend(std::string_view name, AppendStart& start) override;
    bool fileWrite(int handle, std::string_view bytes) override;
    bool fileClose(int handle, bool durable) override;
    // While the page is being left, no wait is possible (the file system's
    // sync would be one): the new file takes the old one's place at once and
    // the page keeps it in its storage itself.
    bool fileCloseReplacing(int handle, bool keep) override;

    // The page's visibility: waitUntilSeen gives the page back to the browser
    // until it is seen (at once when it is); hides counts the times it was hidden.
    void waitUntilSeen();
    int hides();
    // The page says, beside the screen, that the program is getting ready.
    void preparing(bool on);
    // Called when the page is left for good (closed, loaded again), while the
    // program waits: what it calls may write files, which the page then keeps.
    void onLeaving(void (*handler)()) { leavingHandler_ = handler; }
    void leave();

private:
    // Shows what the game drew: the text copy and the canvas.
    void flush();
    // Takes what the page queued: keys become key bytes, the mouse its states.
    void readInput();
    // Gives the page back to the browser for ms milliseconds (-1: until input);
    // with wakeOnInput, input ends the wait at once.
    void rest(int ms, bool wakeOnInput);
    // Rests to the end of the unit waits owed (files and the printer need not wait).
    void sleepUntil(UnitSchedule::Clock::time_point end) override;
    // What was written is stored (and offered) once the file is closed; a
    // replacing one ends a save, which goes to the page's storage at once.
    void afterFileClosed(bool replacing) override;
    // Writes the files back to the page's storage when they changed.
    void storeFiles();

    VirtualConsole console_;
    PixelScreen pixels_;
    bool dirty_ = true;
    std::uint64_t bellsShown_ = 0;
    std::string shownText_;
    KeyQueue keys_;
    MouseReport mouse_;
    std::deque<MouseReport> mouseQueue_;
    std::string printJob_;
    bool filesChanged_ = false;
    double lastRestMs_ = 0;
    ScreenNews news_;
    PagePlace placeShown_ = PagePlace::Other;
    int logHandle_ = -1;
    void (*leavingHandler_)() = nullptr;
    bool leaving_ = false;
    bool ended_ = false;
};

}  // namespace daxo
