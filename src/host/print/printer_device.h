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

#include <string>
#include <string_view>

#include "platform/host.h"

namespace daxo {

class PrinterDevice {
public:
    // Bytes of the current job (one action of the print/file menu).
    void write(std::string_view bytes);
    // Ends the job and tells where it went.
    PrintOutcome endJob();
    // Up to this many sheets on one page of the PDF, where they fit (1 unless set).
    void setSheetsPerPage(int sheets) { sheetsPerPage_ = sheets; }

private:
    std::string job_;
    int sheetsPerPage_ = 1;
    bool settingTold_ = false;
};

}  // namespace daxo
