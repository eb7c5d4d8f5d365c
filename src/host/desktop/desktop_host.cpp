#include "host/desktop/desktop_host.h"

#include <cstdio>

#include "host/console/local_date.h"
#include "host/console/unicode_text.h"
#include "host/system/posix_files.h"

namespace daxo {

FileKind DesktopHost::fileKind(std::string_view name) {
    payOwedTime();
    return posixFiles::kind(name);
}
int DesktopHost::fileOpen(std::string_view name, bool forWrite) {
    payOwedTime();
    return posixFiles::open(name, forWrite);
}
int DesktopHost::fileOpenReplacing(std::string_view name, bool throughLink) {
    payOwedTime();
    return posixFiles::openReplacing(name, throughLink);
}
std::ptrdiff_t DesktopHost::fileRead(int handle, char* buffer, std::size_t size) {
    payOwedTime();
    return posixFiles::read(handle, buffer, size);
}
bool DesktopHost::fileWrite(int handle, std::string_view bytes) {
    payOwedTime();
    return posixFiles::write(handle, bytes);
}
bool DesktopHost::fileClose(int handle, bool durable) {
    payOwedTime();
    return posixFiles::close(handle, durable);
}
bool DesktopHost::fileCloseReplacing(int handle, bool keep) {
    payOwedTime();
    return posixFiles::closeReplacing(handle, keep);
}

int DesktopHost::fileOpenAppend(std::string_view name, AppendStart& start) {
    payOwedTime();
    return posixFiles::openAppend(name, start);
}

CalendarDate DesktopHost::today() { return localDate(); }
std::int64_t DesktopHost::milliseconds() { return steadyMilliseconds(); }

void DesktopHost::noteAtExit(std::string_view text) {
    notes_ += text;
    notes_ += '\n';
}

void DesktopHost::sayNotesAtExit() {
    if (notes_.empty()) return;
    std::string text = sjisToUtf8(notes_);
    std::fwrite(text.data(), 1, text.size(), stderr);
    notes_.clear();
}

void DesktopHost::printerWrite(std::string_view bytes) {
    payOwedTime();
    printer_.write(bytes);
}
PrintOutcome DesktopHost::printerEndJob() {
    payOwedTime();
    return printer_.endJob();
}

}  // namespace daxo
