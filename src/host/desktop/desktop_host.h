// What every host on a desktop machine does alike, whatever shows the screen
// (the terminal, a window): the shared parts of every host (system_host.h),
// files that wait for the owed time as everything else does, the printer,
// FM tones and the local time of day.
#pragma once

#include <memory>
#include <string_view>

#include "host/print/printer_device.h"
#include "host/sound/fm_output.h"
#include "host/system/system_host.h"

namespace daxo {

class DesktopHost : public SystemHost {
public:
    // The tones go to soundDevice's device (unset: the sound module's).
    explicit DesktopHost(FmOutput::DeviceOpener soundDevice = nullptr) : soundDevice_(soundDevice) {}

    void tone(int n) override;
    // The same clock as the waits for its next second.
    TimeOfDay timeOfDay() override;
    void printerWrite(std::string_view bytes) override;
    PrintOutcome printerEndJob() override;

protected:
    void beforeFileCall() override { payOwedTime(); }
    // The tones stop and their device is closed (before the host's own
    // library that plays them is shut down).
    void closeSound() { fm_.reset(); }

private:
    PrinterDevice printer_;
    FmOutput::DeviceOpener soundDevice_;
    std::unique_ptr<FmOutput> fm_;
};

}  // namespace daxo
