// The user's terminal: raw mode, the alternate screen, mouse reporting, its
// size, and putting all of it back on every way out.
//
// Standard input and output are the terminal.  Once entered, the terminal is
// restored by leave(), at exit, on SIGTERM, SIGHUP and SIGINT (which arrive as
// a request the host acts on at its next call) and on a crash (restored from
// the signal handler, which then lets the signal take its course).
#pragma once

#include <string>
#include <string_view>

namespace daxo {

class Terminal {
public:
    struct Size {
        int columns = 0, rows = 0;
    };

    // Both standard input and output are terminals.
    static bool available();

    // Raw mode without echo or signals (Ctrl-C arrives as 3), the alternate screen.
    void enter();
    // Mouse reporting off, the ordinary screen, the cursor shown, the mode as it
    // was.  Nothing happens when the terminal is not entered.
    void leave();

    void write(std::string_view bytes);
    // Whatever input is pending, without waiting.
    std::string readPending();
    // Waits up to ms milliseconds for input (or a signal); true when input is pending.
    bool waitForInput(int ms);
    Size size() const;

    // SIGTERM, SIGHUP or SIGINT has come and is still to be acted on (0: none).
    static int stopSignal();
    // The window changed size since the last call.
    static bool takeResize();
    // After leave(): ends the process by the signal, as it would have without us.
    [[noreturn]] static void dieOf(int signal);
};

}  // namespace daxo
