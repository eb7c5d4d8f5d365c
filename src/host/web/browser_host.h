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
};

}  // namespace daxo
