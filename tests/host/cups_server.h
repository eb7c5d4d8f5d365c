// Debian's cupsd on a private configuration and socket, with one queue,
// "daxo", whose device is a file: what the queue prints lands there as it was
// sent.  Started by the tests themselves; the user's CUPS is never touched.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/print/print_process.h"
#include "host/print_fixtures.h"

namespace daxo {

class CupsServer {
public:
    CupsServer();

    // For a test's SetUp: makes "daxo" the default queue; skips the test when
    // cupsd is missing or cannot run on this machine, fails it when cupsd runs
    // but will not take the queue.
    void setUpDefaultQueue();
    // Empty when the queue is set up; otherwise why not.
    std::string addDefaultQueue();

    bool admin(const std::vector<std::string>& argv);
    // Waits until the queue holds no job that is still to be printed.
    bool idle();
    // How many jobs the queue has printed.
    int completedJobs();
    // The media a job (numbered from 1) was sent with, as the queue keeps it
    // with the job; empty when it has none.
    std::string jobMedia(int job);

    std::string socket() const { return (dir / "cups.sock").string(); }
    std::filesystem::path output() const { return dir / "out" / "printed.pdf"; }

    ScratchDirectory dir;
    std::unique_ptr<BackgroundProgram> cupsd;

private:
    std::string lastLogLine();
};

}  // namespace daxo
