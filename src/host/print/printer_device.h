// Where the printer bytes of the real host go.
//
// DAXO_PRINTER chooses: "queue" prints on the default CUPS queue, "pdf" writes
// DAXO_PRN.PDF, "text" appends the raw Shift-JIS stream to DAXO_PRN.TXT.
// Unset (or anything else, which the first job reports), the default queue is
// used when one is configured, DAXO_PRN.PDF otherwise.  A job the queue does
// not take is kept as DAXO_PRN.PDF.  Neither file is written through a link.
// Rendering and the queue live in the printing module, loaded at the first
// job; without it a job is kept as DAXO_PRN.TXT and reported undelivered.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/print/print_module.h"
#include "platform/host.h"

namespace daxo {

class PrinterDevice {
public:
    // Bytes of the current job (one action of the print/file menu).
    void write(std::string_view bytes);
    // Ends the job and tells where it went.
    PrintOutcome endJob();
    // How a job becomes a PDF, instead of a sheet to a page (daxo --sheets
    // lays its pages out itself); nothing when none could be made.
    using Render = std::function<std::optional<std::string>(const PrintModule& module, std::string_view job)>;
    void renderWith(Render render) { render_ = std::move(render); }
    // The paper the queue is told of, instead of the paper of the job's pages.
    void mediaWith(std::string_view media) { media_ = media; }

private:
    std::string job_;
    Render render_;
    std::string_view media_;
    bool settingTold_ = false;
};

}  // namespace daxo
