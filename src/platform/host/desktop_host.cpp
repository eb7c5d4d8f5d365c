#include "platform/host/desktop_host.h"

#include "platform/host/posix_files.h"

namespace daxo {

FileKind DesktopHost::fileKind(std::string_view name) { return posixFiles::kind(name); }
int DesktopHost::fileOpen(std::string_view name, bool forWrite) { return posixFiles::open(name, forWrite); }
std::ptrdiff_t DesktopHost::fileRead(int handle, char* buffer, std::size_t size) {
    return posixFiles::read(handle, buffer, size);
}
bool DesktopHost::fileWrite(int handle, std::string_view bytes) { return posixFiles::write(handle, bytes); }
bool DesktopHost::fileClose(int handle, bool durable) { return posixFiles::close(handle, durable); }
bool DesktopHost::fileRename(std::string_view from, std::string_view to) {
    return posixFiles::rename(from, to);
}
void DesktopHost::fileRemove(std::string_view name) { posixFiles::remove(name); }

void DesktopHost::printerWrite(std::string_view bytes) { printer_.write(bytes); }
bool DesktopHost::printerEndJob() { return printer_.endJob(); }

}  // namespace daxo
