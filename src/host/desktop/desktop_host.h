// What every host on a desktop machine does alike, whatever shows the screen
// (the terminal, a window): the shared parts of every host (system_host.h),
// files that wait for the owed time as everything else does, and the printer.
#pragma once

#include <string_view>

#include "host/print/printer_device.h"
#include "host/system/system_host.h"

namespace daxo {

class DesktopHost : public SystemHost {
public:
    void printerWrite(std::string_view bytes) override;
    PrintOutcome printerEndJob() override;

protected:
    void beforeFileCall() override { payOwedTime(); }

private:
    PrinterDevice printer_;
};

}  // namespace daxo
