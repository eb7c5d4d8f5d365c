/*
 * Makes a scratch directory under /tmp, tries to mount a 256 KiB tmpfs on the cwd inside it, and
 * takes both away on destruction. The outcome of the mount, kept in mounted_, decides how makeFull
 * and makeReadOnly work: on the tmpfs itself, or through a shell launcher and the directory's
 * mode. A launcher acts only on a game started through it, so the fault has to be made before the
 * start.
 */
#include "e2e/scratch_filesystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace daxo::e2e {

ScratchFilesystem::ScratchFilesystem() {
    char root[] = "/tmp/daxo-fs-XXXXXX";
    if (!mkdtemp(root)) throw std::runtime_error("mkdtemp failed");
    root_ = root;
    path_ = root_ + "/cwd";
    std::filesystem::create_directory(path_);
    mounted_ = ::mount("daxo-e2e", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    if (!mounted_) skipReason_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
}

ScratchFilesystem::~ScratchFilesystem() {
    // Lazily: the pane's shell may still be on its way out of the directory.
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
    else
        ::chmod(path_.c_str(), 0700);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

bool ScratchFilesystem::makeFull() {
    if (!mounted_) {
        // sh takes the first word after the script as $0 and the rest as $@, so exec runs the game
        // in the shell's place; the empty trap leaves SIGXFSZ ignored across it.
        launcher_ = "sh -c 'ulimit -f 0 && trap \"\" XFSZ && exec \"$0\" \"$@\"'";
        return true;
    }
    int fd = ::open((path_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the filler");
    static const char block[4096] = {};
    // A write may be short when little room is left, so the loop goes on until one fails.
    while (::write(fd, block, sizeof block) > 0) {}
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (error != ENOSPC) throw std::runtime_error(std::string("filling stopped by ") + std::strerror(error));
    return true;
}

bool ScratchFilesystem::limitFileSize() {
    launcher_ = "sh -c 'ulimit -f 0 && trap - XFSZ && exec \"$0\" \"$@\"'";
    return true;
}

bool ScratchFilesystem::makeReadOnly() {
    if (mounted_) {
        if (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
        skipReason_ = std::string("cannot remount the tmpfs read-only: ") + std::strerror(errno);
        return false;
    }
    if (::geteuid() == 0) {
        skipReason_ += "; root writes into a directory without write permission";
        return false;
    }
    ::chmod(path_.c_str(), 0555);
    return true;
}

}  // namespace daxo::e2e
