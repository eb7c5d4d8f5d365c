/*
 * Gathers a job's bytes in memory and delivers them when the job ends, as a PDF to the default
 * print queue or a file, or as raw text. DAXO_PRINTER is read again for each job. Text jobs are
 * appended to their file, while each PDF replaces the one before.
 */
#include "platform/host/printer_device.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/host/loadable_module.h"
#include "platform/host/print_job.h"

namespace daxo {

namespace {

enum class PrinterChoice { Default, Queue, Pdf, Text };

PrinterChoice printerChoice() {
    const char* value = std::getenv("DAXO_PRINTER");
    std::string_view v = value ? value : "";
    if (v == "queue") return PrinterChoice::Queue;
    if (v == "pdf") return PrinterChoice::Pdf;
    if (v == "text") return PrinterChoice::Text;
    // Unset, empty and unknown values all land here; case matters, so "PDF" does too.
    return PrinterChoice::Default;
}

bool writeFile(const char* name, const char* mode, std::string_view bytes) {
    std::FILE* f = std::fopen(name, mode);
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first so that it happens even after a short write; it also flushes, so a full
    // disk may show only here.
    return std::fclose(f) == 0 && ok;
}

bool deliver(std::string_view job, int sheetsPerPage) {
    PrinterChoice choice = printerChoice();
    if (choice == PrinterChoice::Text) return writeFile("DAXO_PRN.TXT", "ab", job);

    if (splitIntoPages(job).empty()) return true;
    const PrintModule* module = printModule();
    std::optional<std::string> pdf = module ? module->renderPdfPacked(job, sheetsPerPage) : std::nullopt;
    if (!pdf) {
        // Without a PDF (or the module that makes one) the bytes themselves
        // are what can be kept.
        writeFile("DAXO_PRN.TXT", "ab", job);
        return false;
    }

    if (choice != PrinterChoice::Pdf) {
        QueueState queue = module->defaultQueueState();
        if (queue == QueueState::Ready && module->sendToQueue(*pdf)) return true;
        // With no queue, the default choice falls through and the saved PDF counts as success;
        // "queue" makes it a failure.
        if (queue != QueueState::None || choice == PrinterChoice::Queue) {
            // The player is told, and the sheets are kept for printing later.
            writeFile("DAXO_PRN.PDF", "wb", *pdf);
            return false;
        }
    }
    return writeFile("DAXO_PRN.PDF", "wb", *pdf);
}

}  // namespace

void PrinterDevice::write(std::string_view bytes) { job_ += bytes; }

bool PrinterDevice::endJob() {
    if (job_.empty()) return true;
    bool ok = deliver(job_, sheetsPerPage_);
    // Cleared after a failure too, or the next job would repeat these bytes.
    job_.clear();
    return ok;
}

}  // namespace daxo
