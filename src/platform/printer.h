// The printer device.
#pragma once

#include <cstdint>
#include <string_view>

namespace daxo {

void printerText(std::string_view text);
void printerNewLine();
void printerChar(std::uint16_t code);
// Ends one print job (one action of the print/file menu).  When the job could
// not be handed to the printer, says so on the screen and waits for a key.
void printerEndJob();

}  // namespace daxo
