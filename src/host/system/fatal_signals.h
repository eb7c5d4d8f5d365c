// A last tidy-up before the program dies of a signal (die_of_signal.h).
#pragma once

namespace daxo::fatalSignals {

// Makes every signal that ends a program by default (hang-up, interrupt,
// quit, terminate, broken pipe, file size and CPU limits) call tidyUp, which
// must be safe in a signal handler, before the program dies of it.  A signal
// ignored when the program started stays ignored.
void tidyUpBeforeDying(void (*tidyUp)());

}  // namespace daxo::fatalSignals
