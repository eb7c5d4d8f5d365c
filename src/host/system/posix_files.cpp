#include "host/system/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace daxo::posixFiles {

namespace {

// A name with a NUL byte would name another file than the one asked for.
bool usable(std::string_view name) {
    if (!name.empty() && name.find('\0') == std::string_view::npos) return true;
    errno = ENOENT;
    return false;
}

// Why the last call that failed did.
std::string fault;

bool failed(const char* why) {
    fault = why;
    return false;
}

bool failedByErrno() { return failed(std::strerror(errno)); }

constexpr const char* NotItsOwn = "not a plain file of its own";

// A regular file with no other name: a hard link would carry what is written
// into a file someone else may have linked there.
bool plainOfItsOwn(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

// Handles opened for appending: a write that fails is cut back off.
std::set<int> appending;

// A file being written to replace another: where it is, and what it replaces.
struct Replacement {
    std::string temporary, target;
};
std::map<int, Replacement> replacements;

// The names of the files being written, where a signal handler can reach
// them without allocating: a slot is filled before it is marked in use.
struct Temporary {
    volatile std::sig_atomic_t inUse = 0;
    char name[PATH_MAX] = {};
};
Temporary temporaries[256];

void keepTemporary(const std::string& name) {
    if (name.size() >= PATH_MAX) return;
    for (Temporary& t : temporaries)
        if (!t.inUse) {
            std::memcpy(t.name, name.c_str(), name.size() + 1);
            t.inUse = 1;
            return;
        }
}

void forgetTemporary(const std::string& name) {
    for (Temporary& t : temporaries)
        if (t.inUse && name == t.name) t.inUse = 0;
}

std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncDirectory(const std::string& path) {
    int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    fsync(dir);
    ::close(dir);
}

// Opening without blocking keeps a FIFO of that name from hanging the game;
// only a regular file is kept open (with ownName, one with no other name), and
// then in blocking mode.
int regularOnly(int fd, bool ownName = false) {
    if (fd < 0) {
        failedByErrno();
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (ownName && st.st_nlink != 1)) {
        const int reason = S_ISDIR(st.st_mode) ? EISDIR : EPERM;  // not a file to write
        failed(NotItsOwn);
        ::close(fd);
        errno = reason;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Whether the kernel's rule for protected symbolic links (fs.protected_symlinks)
// lets this process follow the link `st` at `name`: in a sticky, world-writable
// folder only a link of its own or of the folder's owner is followed, so that
// no other user's link there turns a write against the player.
bool followable(const std::string& name, const struct stat& st) {
    struct stat dir {};
    if (stat(directoryOf(name).c_str(), &dir) != 0) return false;
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return !shared || st.st_uid == geteuid() || st.st_uid == dir.st_uid;
}

// A name for the new file beside `target`, within the length a name may have.
std::string temporaryName(const std::string& target, unsigned serial) {
    const std::string suffix = "." + std::to_string(getpid()) + "-" + std::to_string(serial) + ".NEW";
    const std::size_t slash = target.rfind('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    std::string base = target.substr(baseStart);
    if (base.size() + suffix.size() > NAME_MAX) base.resize(NAME_MAX - suffix.size());
    return target.substr(0, baseStart) + base + suffix;
}

// The file that replacing `name` would replace, and its mode when it exists;
// false when it is not to be replaced at all.
bool replacedFile(const std::string& name, bool throughLink, std::string& target, mode_t& mode,
                  bool& exists) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) {
        if (errno != ENOENT) return failedByErrno();
        target = name;
        exists = false;
        return true;
    }
    target = name;
    if (S_ISLNK(st.st_mode)) {
        if (!throughLink || !followable(name, st)) {
            failed(NotItsOwn);
            errno = ELOOP;  // what opening it without following the link says
            return false;
        }
        char resolved[PATH_MAX];
        if (!realpath(name.c_str(), resolved)) return failedByErrno();
        target = resolved;
    }
    // What the player set on the file counts: one that could not be written
    // as it stands is not replaced either, nor one made read-only, which root
    // could write.
    int fd = regularOnly(::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), true);
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return failed(std::strerror(EACCES));
    mode = st.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
    exists = true;
    return true;
}

}  // namespace

FileKind kind(std::string_view name) {
    struct stat st {};
    if (!usable(name) || ::stat(std::string(name).c_str(), &st) != 0) return FileKind::Missing;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

int open(std::string_view name, bool forWrite) {
    if (!usable(name)) return -1;
    // Emptied only once known to be a file of its own.
    int flags = (forWrite ? O_WRONLY | O_CREAT | O_NOFOLLOW : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    int fd = regularOnly(::open(std::string(name).c_str(), flags, 0666), forWrite);
    if (fd >= 0 && forWrite && ftruncate(fd, 0) != 0) {
        failedByErrno();
        ::close(fd);
        return -1;
    }
    return fd;
}

int openAppend(std::string_view name, AppendStart& start) {
    if (!usable(name)) return -1;
    // No link is followed, and a FIFO of that name must not hang the game.
    // Read access too, for the last byte, where the file allows it.
    const int flags = O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(std::string(name).c_str(), O_RDWR | flags, 0666);
    if (fd < 0 && errno == EACCES) fd = ::open(std::string(name).c_str(), O_WRONLY | flags, 0666);
    if (fd < 0) {
        failed(errno == ELOOP ? NotItsOwn : std::strerror(errno));
        return -1;
    }
    // Held until the close, so that a second copy appending at the same time
    // finds the first one's line there (and no second header in a new log).
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {}
    struct stat st {};
    if (fstat(fd, &st) != 0 || !plainOfItsOwn(st)) {
        failed(NotItsOwn);
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    appending.insert(fd);
    start.isNew = st.st_size == 0;
    char last = '\n';
    start.lineOpen = !start.isNew && pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
    return fd;
}

std::ptrdiff_t read(int handle, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(handle, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

namespace {

bool writeAll(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(handle, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return failedByErrno();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// An append that is not there whole is cut back off: the file ends where it did.
bool appendAll(int handle, std::string_view bytes) {
    struct stat st {};
    if (fstat(handle, &st) != 0) return failedByErrno();
    if (writeAll(handle, bytes)) return true;
    const std::string why = fault;
    while (ftruncate(handle, st.st_size) != 0 && errno == EINTR) {}
    fault = why;
    return false;
}

}  // namespace

bool write(int handle, std::string_view bytes) {
    return appending.count(handle) ? appendAll(handle, bytes) : writeAll(handle, bytes);
}

bool close(int handle, bool durable) {
    appending.erase(handle);
    bool ok = !durable || fsync(handle) == 0 || failedByErrno();
    return (::close(handle) == 0 || failedByErrno()) && ok;
}

std::string lastFault() { return fault; }

int openReplacing(std::string_view name, bool throughLink) {
    if (!usable(name)) return -1;
    std::string target;
    mode_t mode = 0;
    bool exists = false;
    if (!replacedFile(std::string(name), throughLink, target, mode, exists)) return -1;
    // A name of this process's own, created exclusively: another copy of the
    // game saving at the same time, or a link planted under a likely name,
    // cannot share it.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = temporaryName(target, ++serial);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            failedByErrno();
            return -1;
        }
        if (exists && fchmod(fd, mode) != 0) {
            failedByErrno();
            ::close(fd);
            ::unlink(temporary.c_str());
            return -1;
        }
        replacements[fd] = {temporary, target};
        keepTemporary(temporary);
        return fd;
    }
    return -1;
}

bool closeReplacing(int handle, bool keep, bool durable) {
    auto it = replacements.find(handle);
    if (it == replacements.end()) return false;
    Replacement r = it->second;
    replacements.erase(it);
    bool ok = close(handle, keep && durable);
    if (keep && ok) ok = std::rename(r.temporary.c_str(), r.target.c_str()) == 0 || failedByErrno();
    if (keep && ok) {
        forgetTemporary(r.temporary);
        if (durable) syncDirectory(r.target);  // the new name is durable only once the directory is
        return true;
    }
    const int reason = errno;
    ::unlink(r.temporary.c_str());
    forgetTemporary(r.temporary);
    errno = reason;
    return false;
}

bool removeRegular(std::string_view name) {
    struct stat st {};
    if (!usable(name) || lstat(std::string(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::unlink(std::string(name).c_str()) == 0;
}

void removeTemporaries() {
    for (Temporary& t : temporaries)
        if (t.inUse) {
            ::unlink(t.name);
            t.inUse = 0;
        }
}

WholeFile writeWhole(std::string_view name, std::string_view bytes, bool append) {
    if (append) {
        if (!usable(name)) return WholeFile::NotCreated;
        int fd =
            regularOnly(::open(std::string(name).c_str(),
                               O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666),
                        true);
        if (fd < 0) return WholeFile::NotCreated;
        bool ok = appendAll(fd, bytes);
        return close(fd, false) && ok ? WholeFile::Written : WholeFile::NotWritten;
    }
    int fd = openReplacing(name, false);
    if (fd < 0) return WholeFile::NotCreated;
    return closeReplacing(fd, write(fd, bytes)) ? WholeFile::Written : WholeFile::NotWritten;
}

}  // namespace daxo::posixFiles
