// A current directory on a small filesystem of its own, which a test can make
// full or read-only as a full disk or a write-protected medium would be.
//
// It is a tmpfs mounted for the test.  Where mounting is not allowed, a full
// disk is played by a file-size limit of 0 for the game (writes fail with
// EFBIG instead of ENOSPC), and a read-only directory by taking away its
// write permission, which stops only a user who is not root; what cannot be
// made says why in skipReason().
#pragma once

#include <string>

namespace daxo::e2e {

class ScratchFilesystem {
public:
    ScratchFilesystem();
    ~ScratchFilesystem();
    ScratchFilesystem(const ScratchFilesystem&) = delete;
    ScratchFilesystem& operator=(const ScratchFilesystem&) = delete;

    const std::string& path() const { return path_; }

    // Each makes the fault, or returns false with skipReason() telling why it cannot.
    bool makeFull();
    bool makeReadOnly();
    // A file-size limit of 0 for the game, its SIGXFSZ left at the default
    // action (which would end the program).
    bool limitFileSize();
    const std::string& skipReason() const { return skipReason_; }

    // Words to start the game with (DaxoRun's launcher); empty on a real full disk.
    const std::string& launcher() const { return launcher_; }

private:
    std::string root_, path_, launcher_, skipReason_;
    bool mounted_ = false;
};

}  // namespace daxo::e2e
