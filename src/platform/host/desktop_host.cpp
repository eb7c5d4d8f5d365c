#include "platform/host/desktop_host.h"

#include "platform/host/posix_files.h"

namespace daxo {

FileKind DesktopHost::fileKind(std::string_view name) { return posixFiles::kind(name); }
int DesktopHost::fileOpen(std::string_view name, bool forWrite) { return posixFiles::open(name, forWrite); }
int DesktopHost::fileOpenReplacing(std::string_view name, bool throughLink) {
    return posixFiles::openReplacing(name, throughLink);
}
std::ptrdiff_t DesktopHost::fileRead(int handle, char* buffer, std::size_t size) {
    return posixFiles::read(handle, buffer, size);
}
bool DesktopHost::fileWrite(int handle, std::string_view bytes) { return posixFiles::write(handle, bytes); }
bool DesktopHost::fileClose(int handle, bool durable) { return posixFiles::close(handle, durable); }
bool DesktopHost::fileCloseReplacing(int handle, bool keep) {
    return posixFiles::closeReplacing(handle, keep);
}

void DesktopHost::printerWrite(std::string_view bytes) { printer_.write(bytes); }
PrintOutcome DesktopHost::printerEndJob() { return printer_.endJob(); }

}  // namespace daxo
