// How the program's polling loops wait.
//
// Each look at the keyboard, the mouse or the clock that finds nothing new is
// reported here, and anything new (a key, a changed mouse, a new second, output,
// a unit wait) is news.  The first empty look after news only takes in pending
// input: the sheet maker looks for ESC once between lines of output, and that is
// no wait.  A second one in a row means a loop over what it has looked at since,
// and the host may sleep until one of those things can change.
#pragma once

#include <cstdint>

namespace daxo::waiting {

enum class Looked : std::uint8_t { Keys, Mouse, Clock };

void news();
void nothingNew(Looked what);

}  // namespace daxo::waiting
