// One run of the real binary in a pseudo-terminal of 80 × 25 that the
// benchmark owns, in a fresh temporary directory: keys written to it, its
// screen read back into a ScreenModel, its CPU time and peak memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/screen_model.h"

namespace daxo::bench {

using Clock = std::chrono::steady_clock;

double secondsBetween(Clock::time_point from, Clock::time_point to);

struct Launch {
    std::string binary;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // set on top of TERM=xterm-256color
    std::string config;  // the DAXO.CFG the run starts with; none when empty
};

struct ExitReport {
    bool exited = false;
    int status = 0;
    long peakResidentKb = 0;
};

class PtySession {
public:
    explicit PtySession(const Launch& launch);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Writes the bytes as typed keys; returns the moment just before the write.
    Clock::time_point send(std::string_view keys);

    // Reads the output until `done` holds for the screen, then until it has
    // been quiet for quietMs.  False when timeoutS passed first (or the
    // program ended).  `doneAt` gets the moment of the read that made it hold.
    bool waitFor(const std::function<bool(const ScreenModel&)>& done, double timeoutS, double quietMs = 0,
                 Clock::time_point* doneAt = nullptr);
    // Reads whatever comes for this long.
    void pump(double seconds);

    const ScreenModel& screen() const { return screen_; }
    std::uint64_t bytesRead() const { return bytes_; }
    // User and system time of the program so far, in clock ticks of 10 ms.
    double cpuSeconds() const;
    // The same to the nanosecond, from the scheduler, for windows too short for ticks.
    double runSeconds() const;
    // What the scheduler counts for every thread of the program: the time on a
    // processor, how many times it was put on one (a wake-up, or a return after
    // another program had the processor), and how many times it went to sleep
    // (its wake-ups, whatever the machine's load).
    struct Scheduled {
        double seconds = 0;
        unsigned long long runs = 0, sleeps = 0;
    };
    Scheduled scheduled() const;
    // The program's peak resident memory so far (VmHWM), in kB.
    long highWaterKb() const;
    Clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }
    const std::string& directory() const { return directory_; }

    // Waits for the program to end; its exit status and peak resident memory.
    ExitReport waitExit(double timeoutS);

private:
    // One poll of the terminal for up to timeoutMs; false once the program has closed it.
    bool readOnce(int timeoutMs);

    std::string directory_;
    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    Clock::time_point started_;
    ScreenModel screen_;
    std::uint64_t bytes_ = 0;
};

}  // namespace daxo::bench
