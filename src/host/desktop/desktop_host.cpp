#include "host/desktop/desktop_host.h"

namespace daxo {

void DesktopHost::printerWrite(std::string_view bytes) {
    payOwedTime();
    printer_.write(bytes);
}
PrintOutcome DesktopHost::printerEndJob() {
    payOwedTime();
    return printer_.endJob();
}

}  // namespace daxo
