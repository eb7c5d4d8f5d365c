#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/sound/fm_output.h"
#include "support/scratch_directory.h"

namespace daxo {
namespace {

// Whatever f writes to standard output or standard error.
template <class F>
std::string printedBy(F&& f) {
    ScratchDirectory scratch{"fm-device"};
    const std::filesystem::path capture = scratch / "printed";
    std::fflush(stdout);
    std::fflush(stderr);
    int savedOut = ::dup(STDOUT_FILENO), savedErr = ::dup(STDERR_FILENO);
    int fd = ::open(capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
    f();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    std::ifstream in(capture, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

// On a machine without sound the library and ALSA would fill the screen with
// complaints; with a device they may still report on it.
TEST(FmDeviceTest, OpeningAndClosingTheSoundDevicePrintsNothing) {
    ::unsetenv("DAXO_FM_WAV");
    EXPECT_EQ(printedBy([] { FmOutput::open(); }), "");
}

}  // namespace
}  // namespace daxo
