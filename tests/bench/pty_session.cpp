/*
 * Runs a program as the child of a pseudo-terminal and plays the terminal for it. Output comes in
 * through readOnce alone, which feeds the screen model and sends the model's replies back; send,
 * waitFor, pump and waitExit call it, so output is drained only while one of them runs. The
 * readings of CPU time and memory come from /proc and have to be taken before waitExit or the
 * destructor reaps the child, since its entries vanish then.
 */
#include "bench/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace daxo::bench {

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

namespace {

// Variables of the calling shell that would change what the game does.
constexpr const char* Cleared[] = {"DAXO_AMBIGUOUS_WIDTH",
                                   "DAXO_PRINTER",
                                   "DAXO_FM_WAV",
                                   "DAXO_BENCH_NAIVE_POLL",
                                   "DAXO_BENCH_FULL_REPAINT",
                                   "DAXO_COLOURS",
                                   "COLORTERM",
                                   "TMUX",
                                   "LINES",
                                   "COLUMNS"};

}  // namespace

PtySession::PtySession(const Launch& launch) {
    char pattern[] = "/tmp/daxo-bench-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    if (!launch.config.empty()) std::ofstream(directory_ + "/DAXO.CFG", std::ios::binary) << launch.config;

    // execv searches no PATH and runs after the chdir, so a relative binary path would be looked
    // up in the new directory.
    std::vector<std::string> argv{launch.binary};
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    winsize size{};
    size.ws_row = ScreenState::Rows;
    size.ws_col = ScreenState::Columns;

    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    // The terminal starts in raw mode, as the game leaves it: what a plain
    // reference program (cat) reads is each byte at once, and nothing is echoed.
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    // The child leaves by _exit on failure, so buffers and exit handlers copied from the benchmark
    // do not run a second time.
    if (pid_ == 0) {
        if (chdir(directory_.c_str()) != 0) _exit(126);
        termios mode{};
        if (tcgetattr(STDIN_FILENO, &mode) == 0) {
            cfmakeraw(&mode);
            tcsetattr(STDIN_FILENO, TCSANOW, &mode);
        }
        // Cleared first and launch.environment last, so a launch can set one of the cleared names,
        // or TERM, again.
        for (const char* name : Cleared) unsetenv(name);
        setenv("TERM", "xterm-256color", 1);
        for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    // Without O_NONBLOCK the loop in readOnce would block once the output is drained, and send
    // could not turn to reading when the input queue is full.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

// A child already reaped gets no signal, as its pid may belong to another process by now. waitExit
// goes on reading during the two seconds after SIGTERM, so a program blocked on output can still
// finish.
PtySession::~PtySession() {
    if (!reaped_ && pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!waitExit(2).exited) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (master_ >= 0) close(master_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

Clock::time_point PtySession::send(std::string_view keys) {
    Clock::time_point now = Clock::now();
    while (!keys.empty()) {
        ssize_t n = ::write(master_, keys.data(), keys.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                readOnce(1);  // the program may be waiting for us to read
                continue;
            }
            return now;
        }
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
    return now;
}

bool PtySession::readOnce(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    int ready = poll(&p, 1, timeoutMs);
    if (ready <= 0) return true;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return true;
        if (n <= 0) return false;  // EIO: the program has closed the terminal
        bytes_ += static_cast<std::uint64_t>(n);
        screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        // A program that asks for the cursor position may wait for the answer, so it goes out at
        // once. takeReplies has emptied the store before send can come back here through readOnce.
        if (std::string replies = screen_.takeReplies(); !replies.empty()) send(replies);
    }
}

bool PtySession::waitFor(const std::function<bool(const ScreenModel&)>& done, double timeoutS, double quietMs,
                         Clock::time_point* doneAt) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutS));
    bool open = true;
    // The screen is tested before the terminal's state, so a last output that satisfies done
    // counts even if the program closed the terminal right after it.
    while (!done(screen_)) {
        if (!open || Clock::now() >= deadline) return false;
        open = readOnce(1);
    }
    if (doneAt) *doneAt = Clock::now();
    std::uint64_t seen = bytes_;
    Clock::time_point quietSince = Clock::now();
    // With quietMs at 0 this loop is not entered. The same deadline covers both waits, but a
    // program that ends here counts as quiet.
    while (open && secondsBetween(quietSince, Clock::now()) * 1000 < quietMs) {
        if (Clock::now() >= deadline) return false;
        open = readOnce(1);
        if (bytes_ != seen) {
            seen = bytes_;
            quietSince = Clock::now();
        }
    }
    return true;
}

void PtySession::pump(double seconds) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // Less than a millisecond left is cut to 0, which would make poll spin, so at least 1 is
        // asked. After the close poll would return at once, hence the sleep for the rest of the
        // time.
        if (!readOnce(static_cast<int>(std::clamp<long long>(left, 1, 100)))) {
            std::this_thread::sleep_until(end);
            return;
        }
    }
}

double PtySession::cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(in, line);
    // The name in parentheses may itself hold spaces or parentheses, so the fields are counted
    // from the last one.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    // After the name: state is field 3, utime and stime fields 14 and 15.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PtySession::runSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/schedstat");
    unsigned long long ns = 0;
    if (!(in >> ns)) return cpuSeconds();
    return static_cast<double>(ns) / 1e9;
}

PtySession::Scheduled PtySession::scheduled() const {
    Scheduled total;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0, waited = 0, runs = 0;
        // A thread can end between the listing and the reading; it is left out. The second figure,
        // the time spent waiting for a processor, is read only to reach the third.
        if (!(in >> ns >> waited >> runs)) continue;
        total.seconds += static_cast<double>(ns) / 1e9;
        total.runs += runs;
        std::ifstream status(task.path() / "status");
        // The match at position 0 keeps out nonvoluntary_ctxt_switches; the name with its colon is
        // 24 characters long.
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total.sleeps += std::stoull(line.substr(24));
    }
    return total;
}

long PtySession::highWaterKb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

ExitReport PtySession::waitExit(double timeoutS) {
    ExitReport report;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutS));
    for (;;) {
        int status = 0;
        rusage usage{};
        // WNOHANG lets the loop go on reading, as a program blocked on a full terminal could not
        // end. wait4 also gives the peak memory, in kB on Linux, and leaves status in its raw
        // form, to be read with WIFEXITED and its kin.
        pid_t r = wait4(pid_, &status, WNOHANG, &usage);
        if (r == pid_) {
            reaped_ = true;
            report.exited = true;
            report.status = status;
            report.peakResidentKb = usage.ru_maxrss;
            return report;
        }
        if (Clock::now() >= deadline) return report;
        if (!readOnce(5)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace daxo::bench
