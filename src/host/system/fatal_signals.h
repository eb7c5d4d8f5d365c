// Ending by a signal as its default action would, after a last tidy-up.
#pragma once

namespace daxo::fatalSignals {

// Ends the program by signal, with its default action (128 + signal when
// that does not end it).
[[noreturn]] void dieOf(int signal);

// Makes every signal that ends a program by default (hang-up, interrupt,
// quit, terminate, broken pipe, file size and CPU limits) call tidyUp, which
// must be safe in a signal handler, before the program dies of it.  A signal
// ignored when the program started stays ignored.
void tidyUpBeforeDying(void (*tidyUp)());

}  // namespace daxo::fatalSignals
