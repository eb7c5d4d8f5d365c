#include "platform/host/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace daxo::posixFiles {

namespace {

// A name with a NUL byte would name another file than the one asked for.
bool usable(std::string_view name) { return !name.empty() && name.find('\0') == std::string_view::npos; }

}  // namespace

FileKind kind(std::string_view name) {
    struct stat st {};
    if (!usable(name) || ::stat(std::string(name).c_str(), &st) != 0) return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

int open(std::string_view name, bool forWrite) {
    if (!usable(name)) return -1;
    // Non-blocking only while opening: a FIFO of that name must not hang the game.
    int flags = (forWrite ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(std::string(name).c_str(), flags, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int openAppend(std::string_view name, bool& isNew) {
    if (!usable(name)) return -1;
    // No link is followed, and a FIFO of that name must not hang the game.
    int fd = ::open(std::string(name).c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    isNew = st.st_size == 0;
    return fd;
}

std::ptrdiff_t read(int handle, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(handle, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

bool write(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(handle, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool close(int handle, bool durable) {
    bool ok = !durable || fsync(handle) == 0;
    return ::close(handle) == 0 && ok;
}

bool rename(std::string_view from, std::string_view to) {
    if (!usable(from) || !usable(to)) return false;
    if (std::rename(std::string(from).c_str(), std::string(to).c_str()) != 0) return false;
    // The new name is durable only once the directory is.
    int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
    return true;
}

void remove(std::string_view name) {
    if (usable(name)) ::unlink(std::string(name).c_str());
}

}  // namespace daxo::posixFiles
