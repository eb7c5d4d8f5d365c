// How the console's attributes are written for the terminal.
//
// The terminal's own 16 colour codes leave the colours to its theme: on a
// dark one a bright text on the grey background is white on light grey, on a
// light one the bright yellow and cyan texts are faint.  Where the terminal
// says it shows 24-bit colour, every cell is drawn in explicit colours of the
// fixed palette of the DOS text screen instead, white on black as the
// machines had it.
#pragma once

#include <string>

#include "host/console/virtual_console.h"

namespace daxo {

enum class ColourDepth { Sixteen, Direct };

// Direct when COLORTERM is "truecolor" or "24bit"; DAXO_COLOURS "16" or
// "24bit" decides instead.  Either may be null (unset).
ColourDepth colourDepthFor(const char* colourTerm, const char* daxoColours);

// The SGR sequence that sets the default attributes from any state.
std::string resetAttributes(ColourDepth depth);

// Appends the shortest SGR sequence that turns current into target, and makes current target.
void changeAttributes(std::string& out, CellAttributes& current, const CellAttributes& target,
                      ColourDepth depth);

}  // namespace daxo
