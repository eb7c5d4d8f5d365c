/*
 * Gathers the bytes of a print job, then sends it as a PDF to the print queue or keeps it in a
 * file. write only collects; endJob hands the whole job to deliver, which reads the environment
 * setting afresh for each job and falls back to a file when rendering or the queue fails. The
 * PrintOutcome carries the result back.
 */
#include "host/print/printer_device.h"

#include <cstdlib>
#include <optional>

#include "host/print/print_job.h"
#include "host/print/print_module.h"
#include "host/system/posix_files.h"

namespace daxo {

namespace {

enum class PrinterChoice { Default, Queue, Pdf, Text };

constexpr std::string_view PdfFile = "DAXO_PRN.PDF", TextFile = "DAXO_PRN.TXT";

std::string_view printerSetting() {
    const char* value = std::getenv("DAXO_PRINTER");
    return value ? value : "";
}

PrinterChoice printerChoice() {
    std::string_view v = printerSetting();
    if (v == "queue") return PrinterChoice::Queue;
    if (v == "pdf") return PrinterChoice::Pdf;
    if (v == "text") return PrinterChoice::Text;
    return PrinterChoice::Default;
}

// A setting that names no way of printing, fit to be shown on the prompt
// line: printable ASCII, cut after 12 characters.
std::string unknownSetting() {
    // An empty value counts as unset and is not reported. Spaces, control and non-ASCII bytes
    // become '?', and a 15-character value shows as its first 12 and "...".
    std::string_view v = printerSetting();
    if (v.empty() || v == "queue" || v == "pdf" || v == "text") return {};
    std::string shown;
    for (char c : v.substr(0, 12)) shown += c > ' ' && c < 0x7F ? c : '?';
    if (v.size() > 12) shown += "...";
    return shown;
}

// The kind asked for is reported only if the write succeeds; notPrinted is set apart from it, so a
// failed write still tells that the job missed the printer.
PrintOutcome inFile(std::string_view file, std::string_view bytes, bool append, PrintOutcome::Kind kind) {
    PrintOutcome outcome;
    outcome.file = file;
    outcome.notPrinted = kind == PrintOutcome::Kind::NotPrinted;
    switch (posixFiles::writeWhole(file, bytes, append)) {
        case posixFiles::WholeFile::Written:
            outcome.kind = kind;
            break;
        case posixFiles::WholeFile::NotCreated:
            outcome.kind = PrintOutcome::Kind::NotCreated;
            break;
        case posixFiles::WholeFile::NotWritten:
            outcome.kind = PrintOutcome::Kind::NotWritten;
            break;
    }
    return outcome;
}

PrintOutcome deliver(std::string_view job, const PrinterDevice::Render& render, std::string_view media) {
    using Kind = PrintOutcome::Kind;
    PrinterChoice choice = printerChoice();
    if (choice == PrinterChoice::Text) return inFile(TextFile, job, true, Kind::Kept);

    // The text choice has returned by now, so a job without pages is dropped only where a PDF is
    // needed.
    if (splitIntoPages(job).empty()) return {};
    const PrintModule* module = printModule();
    std::optional<std::string> pdf = !module  ? std::nullopt
                                     : render ? render(*module, job)
                                              : module->renderPdf(job);
    // Without a PDF (or the module that makes one) the bytes themselves are what can be kept.
    if (!pdf) return inFile(TextFile, job, true, Kind::NotPrinted);

    if (choice != PrinterChoice::Pdf) {
        // With no queue, the default choice goes on to the PDF file as Kept, but an explicit
        // "queue" gets NotPrinted, as does a queue that is not ready or refuses the job.
        QueueState queue = module->defaultQueueState();
        if (queue == QueueState::Ready &&
            module->sendToQueue(*pdf, media.empty() ? module->paperMedia(job) : media))
            return {};
        // The player is told, and the sheets are kept for printing later.
        if (queue != QueueState::None || choice == PrinterChoice::Queue)
            return inFile(PdfFile, *pdf, false, Kind::NotPrinted);
    }
    return inFile(PdfFile, *pdf, false, Kind::Kept);
}

}  // namespace

void PrinterDevice::write(std::string_view bytes) { job_ += bytes; }

PrintOutcome PrinterDevice::endJob() {
    if (job_.empty()) return {};
    PrintOutcome outcome = deliver(job_, render_, media_);
    // Cleared whatever the outcome, but only after deliver, which reads job_ through a view.
    job_.clear();
    if (!settingTold_) outcome.unknownSetting = unknownSetting();
    settingTold_ = true;
    return outcome;
}

}  // namespace daxo
