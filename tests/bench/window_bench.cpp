// Waiting at the main menu in the window and in the terminal, measured in one
// run: the CPU time of the program from the scheduler's nanoseconds and its
// wake-ups (the times its threads were put on a processor), summed over its
// threads, over --seconds (10) each.  The window runs on an X server of the
// benchmark's own (Xvfb), with the focus: in the seconds after a key, while
// its cursor blinks, and once the cursor stands still.  Other options of
// scripts/bench.sh are taken and ignored.
#include <dirent.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/pty_session.h"
#include "e2e/window_session.h"

namespace daxo::bench {
namespace {

struct Usage {
    double cpuSeconds = 0;
    unsigned long long wakeUps = 0;
};

// The sum over the threads of a process of /proc/<pid>/task/<tid>/schedstat:
// time on a processor (ns), time waiting for one, timeslices run.
Usage usageOf(pid_t pid) {
    Usage u;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks)) {
        std::ifstream in(entry.path() / "schedstat");
        unsigned long long ns = 0, waited = 0, slices = 0;
        if (in >> ns >> waited >> slices) {
            u.cpuSeconds += static_cast<double>(ns) / 1e9;
            u.wakeUps += slices;
        }
    }
    return u;
}

struct Share {
    double cpu = 0, wakeUpsPerSecond = 0;
};

Share measure(pid_t pid, double seconds) {
    const Usage before = usageOf(pid);
    const auto from = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const Usage after = usageOf(pid);
    const double elapsed = secondsBetween(from, Clock::now());
    return {(after.cpuSeconds - before.cpuSeconds) / elapsed,
            static_cast<double>(after.wakeUps - before.wakeUps) / elapsed};
}

void row(const char* what, const Share& s, const std::string& beside) {
    std::printf("  %-40s %6.3f %%   %7.1f wake-ups/s   %s\n", what, s.cpu * 100, s.wakeUpsPerSecond,
                beside.c_str());
}

std::string format(const char* f, double a, double b) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, f, a, b);
    return buffer;
}

}  // namespace
}  // namespace daxo::bench

int main(int argc, char** argv) {
    using namespace daxo;
    using namespace daxo::bench;
    double seconds = 10;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--seconds") seconds = std::stod(argv[i + 1]);
    try {
        // The terminal host at the main menu, the reference of the same run.
        Share terminal;
        {
            PtySession s(Launch{DAXO_BINARY, {"/L1000"}, {}, ""});
            if (!s.waitFor([](const ScreenModel& m) { return m.find(24, "おわり") > 0; }, 10, 300))
                throw std::runtime_error("the terminal's main menu did not come");
            const Usage before = usageOf(s.pid());
            const auto from = Clock::now();
            s.pump(seconds);  // the benchmark reads what the program writes, as a terminal does
            const Usage after = usageOf(s.pid());
            const double elapsed = secondsBetween(from, Clock::now());
            terminal = {(after.cpuSeconds - before.cpuSeconds) / elapsed,
                        static_cast<double>(after.wakeUps - before.wakeUps) / elapsed};
            s.send("\x1b");
            s.waitExit(10);
        }

        e2e::Xvfb x;
        if (x.display().empty()) throw std::runtime_error(x.error());
        e2e::WindowRun run(x, {"--window", "/L1000"});
        if (!run.waitForText("[ESC]...おわり"))
            throw std::runtime_error("the window's main menu did not come");
        // With the focus the cursor blinks for ten seconds after the last key
        // (a Shift, which gives the game nothing), then stands still.
        run.window();  // takes the focus
        run.key("Shift_L");
        const Share blinking = measure(run.pid(), 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        const Share resting = measure(run.pid(), seconds);
        run.key("Escape");
        run.waitForExit();

        std::printf(
            "\nWaiting at the main menu, window and terminal (%.0f s each; CPU from the scheduler's\n"
            "nanoseconds, wake-ups as the timeslices of all the program's threads)\n",
            seconds);
        const std::string ref =
            format("terminal host %.3f %%, %.1f wake-ups/s", terminal.cpu * 100, terminal.wakeUpsPerSecond);
        row("terminal host (pseudo-terminal)", terminal, "");
        row("window, the cursor standing still", resting, ref);
        row("window, the cursor blinking (8 s)", blinking, ref);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "daxo_window_bench: %s\n", e.what());
        return 1;
    }
}
