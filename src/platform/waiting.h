// How the program's polling loops wait.
//
// Each look at the keyboard, a mouse button or the clock that finds nothing
// new is reported here, with the place in the program it is made from, and
// anything new (a key, a changed mouse, a new second, output, a unit wait) is
// news.  A loop has come full circle when a place it has already looked from
// since the news finds nothing new again: the host may then sleep until
// something the loop has looked at since the news can change.  The kind of a
// look alone does not tell a loop's circle: the answer input looks at the
// mouse twice (the right button, then the left) before the keys, and a wait
// taken at the second look would not wake for the keys.  Before a full circle
// a look only takes in pending input: the sheet maker looks for ESC once
// between lines of output, and that is no wait.
#pragma once

#include <cstdint>
#include <source_location>

namespace daxo::waiting {

enum class Looked : std::uint8_t { Keys, Clock, Mouse };

void news();
void nothingNew(Looked what, const std::source_location& where);

}  // namespace daxo::waiting
