// The printer device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/paper.h"
#include "platform/screen.h"

namespace daxo {

void printerText(std::string_view text);
void printerNewLine();
void printerChar(std::uint16_t code);
// What the player is told of where the pages of a job went.
struct PrinterNotice {
    Style style;
    std::string text;  // Shift-JIS, one line of the prompt line's width at most
};

// Ends one print job (one action of the print/file menu) and returns what the
// player is to be told: nothing when the pages went to the printer, otherwise
// the file that holds them.  A file that could not be created or written ends
// the program as the other files do.
std::vector<PrinterNotice> printerEndJob();

}  // namespace daxo
