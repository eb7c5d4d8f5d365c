// What every host on a desktop machine does alike, whatever shows the screen
// (the terminal, a window): files in the current directory and the printer.
#pragma once

#include <string>
#include <string_view>

#include "host/print/printer_device.h"
#include "platform/host.h"

namespace daxo {

class DesktopHost : public Host {
public:
    FileKind fileKind(std::string_view name) override;
    int fileOpen(std::string_view name, bool forWrite) override;
    int fileOpenReplacing(std::string_view name, bool throughLink) override;
    std::ptrdiff_t fileRead(int handle, char* buffer, std::size_t size) override;
    bool fileWrite(int handle, std::string_view bytes) override;
    bool fileClose(int handle, bool durable) override;
    bool fileCloseReplacing(int handle, bool keep) override;
    int fileOpenAppend(std::string_view name, AppendStart& start) override;
    CalendarDate today() override;
    std::int64_t milliseconds() override;
    void printerWrite(std::string_view bytes) override;
    PrintOutcome printerEndJob() override;
    void noteAtExit(std::string_view text) override;

protected:
    // The notes on standard error (UTF-8); each host's exit calls it once the
    // screen is given back.
    void sayNotesAtExit();
    // The unit waits the game still owes, slept before anything else is done (see host.h).
    virtual void payOwedTime() = 0;

private:
    PrinterDevice printer_;
    std::string notes_;
};

}  // namespace daxo
