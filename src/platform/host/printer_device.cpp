#include "platform/host/printer_device.h"

#include <cstdio>

namespace daxo {

void PrinterDevice::write(std::string_view bytes) { job_ += bytes; }

// The raw byte stream, appended to DAXO_PRN.TXT in the current directory.
bool PrinterDevice::endJob() {
    if (job_.empty()) return true;
    std::FILE* f = std::fopen("DAXO_PRN.TXT", "ab");
    if (!f) return false;
    bool ok = std::fwrite(job_.data(), 1, job_.size(), f) == job_.size();
    ok = std::fclose(f) == 0 && ok;
    job_.clear();
    return ok;
}

}  // namespace daxo
