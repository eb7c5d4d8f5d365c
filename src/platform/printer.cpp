/*
 * Sends print bytes to the host as they come and turns the outcome of a finished job into notices
 * for the player. Nothing is buffered here, so the pages of a job are whatever was written before
 * printerEndJob asks the host to end it.
 */
#include "platform/printer.h"

#include <initializer_list>
#include <string>

#include "common/sjis.h"
#include "platform/files.h"
#include "platform/host.h"

namespace daxo {

void printerText(std::string_view text) { host().printerWrite(text); }

void printerNewLine() { host().printerWrite("\r\n"); }

void printerChar(std::uint16_t code) {
    std::string bytes;
    // A code above 255 is a two-byte character and goes out high byte first: 0x82A0 becomes 0x82,
    // 0xA0, while 0x41 is one byte.
    if (code > 255) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    host().printerWrite(bytes);
}

namespace {

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

}  // namespace

std::vector<PrinterNotice> printerEndJob() {
    PrintOutcome outcome = host().printerEndJob();
    std::vector<PrinterNotice> notices;
    // Checked apart from the outcome, so its notice comes first and a second one about the file
    // may follow.
    if (!outcome.unknownSetting.empty()) {
        notices.push_back({Style::BrightOnRed, joined({" DAXO_PRINTER=", outcome.unknownSetting,
                                                       " は分かりません。[実行]をおして下さい。 "_sj})});
    }
    // joined copies these bytes into the notice, which therefore does not depend on outcome after
    // the return.
    std::string_view file = outcome.file;
    switch (outcome.kind) {
        case PrintOutcome::Kind::Printed:
            break;
        case PrintOutcome::Kind::Kept:
            notices.push_back(
                {Style::BrightOnCyan, joined({" ", file, " に保存しました。[実行]をおして下さい。 "_sj})});
            break;
        case PrintOutcome::Kind::NotPrinted:
            // The printer device of the original could not refuse a job; a print
            // queue can, and a child waiting at the printer must learn that nothing came out.
            notices.push_back({Style::BrightOnRed, joined({" 印刷できずに "_sj, file,
                                                           " に保存しました。[実行]をおして下さい。 "_sj})});
            break;
        case PrintOutcome::Kind::NotCreated:
            stopForUnopenedFile();
        case PrintOutcome::Kind::NotWritten:
            stopForUnwrittenFile(file);
    }
    return notices;
}

}  // namespace daxo
