#include "platform/printer.h"

#include <string>

#include "platform/host.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace daxo {

void printerText(std::string_view text) { host().printerWrite(text); }

void printerNewLine() { host().printerWrite("\r\n"); }

void printerChar(std::uint16_t code) {
    std::string bytes;
    if (code > 255) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    host().printerWrite(bytes);
}

void printerEndJob() {
    if (host().printerEndJob()) return;
    // The printer device of the original could not refuse a job; a print queue
    // can, and a child waiting at the printer must learn that nothing came out.
    locate(24, 1);
    printStyled(Style::BrightOnRed, " 印刷できませんでした。[実行]をおして下さい。 "_sj);
    while (waitKey() != Key::Enter && lastKey != Key::Escape) {}
}

}  // namespace daxo
