// What every host that shows the game (the terminal, a window, the web page)
// does alike, whatever shows the screen: files in the current directory,
// today's date by the local clock, the game's unit waits as owed time, and
// the notes said on standard error at the end.  A host derived from it
// writes only what is its own: the screen, the keys and the mouse, the tone,
// the time of day, the printer, how it sleeps and how it ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/console/unit_schedule.h"
#include "platform/host.h"

namespace daxo {

class SystemHost : public Host {
public:
    FileKind fileKind(std::string_view name) override;
    int fileOpen(std::string_view name, bool forWrite) override;
    int fileOpenReplacing(std::string_view name, bool throughLink) override;
    std::ptrdiff_t fileRead(int handle, char* buffer, std::size_t size) override;
    bool fileWrite(int handle, std::string_view bytes) override;
    bool fileClose(int handle, bool durable) override;
    bool fileCloseReplacing(int handle, bool keep) override;
    int fileOpenAppend(std::string_view name, AppendStart& start) override;
    std::string fileFault() override;
    CalendarDate today() override;
    // Owed, and paid in one sleep when the game next does anything the
    // player could time (see host.h).
    void waitUnits(std::int64_t count) override;
    void noteAtExit(std::string_view text) override;

protected:
    // Sleeps to the end of the unit waits owed, if any; every call of the
    // game's but a unit wait begins with it.
    void payOwedTime();
    // How this host sleeps until `end`, having shown what the game drew;
    // keys typed meanwhile stay pending.
    virtual void sleepUntil(UnitSchedule::Clock::time_point end) = 0;
    // Before each file call (a host whose files wait for the owed time pays it here).
    virtual void beforeFileCall() {}
    // After a file is closed; replacing: one of fileOpenReplacing, put in
    // place or removed.
    virtual void afterFileClosed(bool replacing) { (void)replacing; }
    // The notes on standard error (UTF-8); each host's exit calls it once the
    // screen is given back.
    void sayNotesAtExit();

private:
    UnitSchedule units_;
    std::string notes_;
};

}  // namespace daxo
