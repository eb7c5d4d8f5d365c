#include "platform/program_end.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/screen.h"

namespace daxo {

namespace {
bool stopping = false;
}

void terminate() {
    stopping = true;
    closeAllFiles(true);
    stopping = false;
    host().exit(0);
    std::abort();  // a host's exit never returns
}

void noteAtExit(std::string_view text) { host().noteAtExit(text); }

void fatalStop(std::string_view message) {
    if (stopping) host().exit(1);  // a fault while the files are being closed
    stopping = true;
    printText(message);
    newLine();
    beep();
    // Files are written out; a settings file that is being replaced is not, so
    // the old one stays as it was.
    closeAllFiles(false);
    stopping = false;
    host().exit(1);
    std::abort();
}

}  // namespace daxo
