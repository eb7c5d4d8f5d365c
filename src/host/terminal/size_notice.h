// What the terminal shows while it is smaller than the DOS screen.
#pragma once

#include <string>

namespace daxo {

// The whole notice for a terminal of columns × rows, from a cleared screen:
// each paragraph broken into lines between words, never inside one unless a
// word is wider than the terminal.
std::string sizeNotice(int columns, int rows);

}  // namespace daxo
