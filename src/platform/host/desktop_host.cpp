/*
 * Passes file calls to posixFiles and print calls to printer_. Each method calls payOwedTime
 * first, because waitUnits only notes time as owed: the pauses the program asked for must have
 * passed before the next file or printer action takes place. A method added here needs the same
 * first line, or its effect would come ahead of the wait.
 */
#include "platform/host/desktop_host.h"

#include "platform/host/posix_files.h"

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

void DesktopHost::printerWrite(std::string_view bytes) {
    payOwedTime();
    printer_.write(bytes);
}
PrintOutcome DesktopHost::printerEndJob() {
    payOwedTime();
    return printer_.endJob();
}

}  // namespace daxo
