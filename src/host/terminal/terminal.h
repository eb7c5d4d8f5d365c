// The user's terminal: raw mode, the alternate screen, mouse reporting, its
// size, and putting all of it back on every way out.
//
// Standard input and output are the terminal.  Once entered, the terminal is
// restored by leave(), at exit, on every signal that would end the program and
// while the program is stopped (terminal_signals.h says how).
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
    // Mouse reporting on or off, kept across a stop and a continue.
    void setMouseReporting(bool on);

    void write(std::string_view bytes);
    // Whatever input is pending, without waiting, up to ReadLimit bytes
    // (fewer: nothing more was pending).
    static constexpr std::size_t ReadLimit = 65536;
    std::string readPending();
    // Waits up to ms milliseconds for input (or a signal); true when input is pending.
    bool waitForInput(int ms);
    Size size() const;

    // A signal that ends the program has come and is still to be acted on (0: none).
    static int stopSignal();
    // The window changed size since the last call.
    static bool takeResize();
    // The program was continued after a stop and has the terminal again:
    // what it shows is unknown.
    static bool takeResumed();
};

}  // namespace daxo
