// How the program's polling loops wait.
//
// Each look at the keyboard, a mouse button or the clock that finds nothing
// new is reported here, and anything new (a key, a changed mouse, a new
// second, output, a unit wait) is news.  A loop has come full circle when a
// look it has already made since the news finds nothing new again: the host
// may then sleep until something it has looked at can change.  Before that a
// look only takes in pending input: the sheet maker looks for ESC once between
// lines of output, and that is no wait; and a look at the keys between two
// looks at the mouse does not make the second a repeat.
#pragma once

#include <cstdint>

namespace daxo::waiting {

enum class Looked : std::uint8_t { Keys, Clock, Mouse };

void news();
void nothingNew(Looked what);

}  // namespace daxo::waiting
