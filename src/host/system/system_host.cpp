/*
 * Passes the game's file operations to posixFiles, calling beforeFileCall first so that a derived
 * host can settle owed time before a file is touched. Unit waits only add to the debt in units_,
 * which payOwedTime turns into a single sleep through the derived host's sleepUntil. Exit notes
 * gather in notes_ until sayNotesAtExit writes them.
 */
#include "host/system/system_host.h"

#include <cstdio>

#include "host/console/local_date.h"
#include "host/console/unicode_text.h"
#include "host/system/posix_files.h"

namespace daxo {

FileKind SystemHost::fileKind(std::string_view name) {
    beforeFileCall();
    return posixFiles::kind(name);
}
int SystemHost::fileOpen(std::string_view name, bool forWrite) {
    beforeFileCall();
    return posixFiles::open(name, forWrite);
}
int SystemHost::fileOpenReplacing(std::string_view name, bool throughLink) {
    beforeFileCall();
    return posixFiles::openReplacing(name, throughLink);
}
std::ptrdiff_t SystemHost::fileRead(int handle, char* buffer, std::size_t size) {
    beforeFileCall();
    return posixFiles::read(handle, buffer, size);
}
bool SystemHost::fileWrite(int handle, std::string_view bytes) {
    beforeFileCall();
    return posixFiles::write(handle, bytes);
}
bool SystemHost::fileClose(int handle, bool durable) {
    beforeFileCall();
    const bool ok = posixFiles::close(handle, durable);
    afterFileClosed(false);
    return ok;
}
bool SystemHost::fileCloseReplacing(int handle, bool keep) {
    beforeFileCall();
    const bool ok = posixFiles::closeReplacing(handle, keep);
    // Runs after a failed or abandoned replacement too; the hook is not told which.
    afterFileClosed(true);
    return ok;
}
int SystemHost::fileOpenAppend(std::string_view name, AppendStart& start) {
    beforeFileCall();
    return posixFiles::openAppend(name, start);
}
// Needs no beforeFileCall, since it only reads the stored reason.
std::string SystemHost::fileFault() { return posixFiles::lastFault(); }

CalendarDate SystemHost::today() { return localDate(); }

void SystemHost::waitUnits(std::int64_t count) { units_.owe(UnitSchedule::Clock::now(), count); }

void SystemHost::payOwedTime() {
    if (const auto end = units_.settle()) sleepUntil(*end);
}

void SystemHost::noteAtExit(std::string_view text) {
    notes_ += text;
    notes_ += '\n';
}

void SystemHost::sayNotesAtExit() {
    if (notes_.empty()) return;
    std::string text = sjisToUtf8(notes_);
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Emptied so that a second call on the way out prints nothing again.
    notes_.clear();
}

}  // namespace daxo
