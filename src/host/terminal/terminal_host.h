// The real host in a terminal: the game's DOS console shown in the user's
// terminal, keys and the mouse read from it, the local clock.
#pragma once

#include <chrono>
#include <string_view>

#include "host/console/virtual_console.h"
#include "host/desktop/desktop_host.h"
#include "host/terminal/key_decoder.h"
#include "host/terminal/renderer.h"
#include "host/terminal/terminal.h"

namespace daxo {

class TerminalHost : public DesktopHost {
public:
    // Takes over the terminal; standard input and output must be one (Terminal::available).
    TerminalHost();
    ~TerminalHost() override;

    void write(std::string_view bytes) override;
    int readKeyByte() override;
    void idle(WaitFor what) override;
    bool mouseOpen() override;
    void mouseClose() override;
    void mousePointer(bool shown) override;
    MouseReport mouseState() override;
    [[noreturn]] void exit(int code) override;

private:
    bool probeAmbiguousWidth();
    // Acts on a stop signal and a resize, then shows what the game drew.
    void serviceTerminal();
    void flush();
    void readInput();
    // Shows what the game drew and sleeps to the end of the unit waits owed.
    void sleepUntil(UnitSchedule::Clock::time_point end) override;
    // Waits for input, or until the next second of the clock when `clock`
    // (or not at all when neither); takes in what came.
    void awaitInput(bool input, bool clock);
    void sizeChanged();
    void leave();

    Terminal terminal_;
    VirtualConsole console_;
    Renderer renderer_;
    KeyDecoder decoder_;
    bool dirty_ = true;
    bool tooSmall_ = false;
    bool pointerShown_ = false;
    bool left_ = false;
    long long lastInputMs_ = 0;
    bool inputDrained_ = false;  // all that was pending has been read, and nothing has slept since
    // Benchmark-only naive forms (see terminal_host.cpp); both off in play.
    bool naivePoll_ = false;
    bool fullRepaint_ = false;
};

}  // namespace daxo
