// The end of a process that caught a signal which, by its default action,
// ends it: once the program has done what it must (its files closed, the
// terminal given back), it ends by that signal as it would have without the
// handler, so that the shell sees it (and a core is dumped where one would be).
#pragma once

namespace daxo {

// The default action for `signal`, the signal unblocked in this thread and
// raised; exits with 128 + signal should it not end the process.  Safe in a
// signal handler.
[[noreturn]] void dieOfSignal(int signal);

}  // namespace daxo
