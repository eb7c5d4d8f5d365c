// Standard error sent to /dev/null for a while: the libraries beneath the
// sound and the window (ALSA, JACK, libwayland) print their complaints there
// while they look for devices and displays, which is a screen's worth of lines
// over the game, or over the one line that says why no window opened.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace daxo {

class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

}  // namespace daxo
