// The terminal's modes, and the signals that must never leave it in them.
//
// Once the terminal is taken (raw mode, the alternate screen, mouse
// reporting when asked for), it is given back (the mode as it was, the
// ordinary screen, no mouse reporting, the cursor) on every way out:
// - at exit, and on every signal whose default action ends the process.  A
//   fault (SIGSEGV, SIGBUS, …) gives it back in the handler and then takes its
//   course; any other such signal is a request that the host acts on at its
//   next call (so that it can finish what it is writing), and a second one
//   of them ends the program at once;
// - on SIGTSTP, SIGTTIN and SIGTTOU, before the program stops itself with
//   SIGSTOP (which, unlike SIGTSTP, also stops a process that no shell
//   controls);
// and it is taken again on SIGCONT, after a stop of either kind, once the
// program is in the terminal's foreground: the host then draws everything anew.
// A signal that ends the program and was ignored when it started (nohup), or
// already had a handler of someone else's, is left as it was.
//
// Everything that can run in a handler only writes, sets the mode and sets flags.
#pragma once

#include <cstddef>

namespace daxo::terminalSignals {

// Raw mode and the alternate screen from now on; false when standard input
// is not a terminal (nothing is changed then).
bool take();
// The terminal as it was; nothing happens when it is not taken.
void giveBack();

// Mouse reporting, now and whenever the terminal is taken again.
void setMouseReporting(bool on);

// Writes to the terminal.  While the program is stopped, or continued in the
// background, what it draws is held back (it is drawn anew when it is taken
// again); after giveBack everything is written.
void write(const char* bytes, std::size_t size);

// A signal that ends the program, waiting to be acted on (0: none).
int endRequest();
void requestEnd(int signal);
// The window changed size since the last call.
bool takeResize();
// The terminal was taken again after a stop since the last call.
bool takeResumed();
// Readable once one of those signals (an end, a resize, a continue) has come
// since the last drainWakeUps: a wait for input watches it too, so that a
// signal that comes just before the wait still ends it.  -1 before take().
int wakeUpDescriptor();
void drainWakeUps();

}  // namespace daxo::terminalSignals
