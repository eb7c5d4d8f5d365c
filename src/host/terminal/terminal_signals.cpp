#include "host/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>

#include "host/system/die_of_signal.h"

namespace daxo::terminalSignals {

namespace {

constexpr char EnterSequence[] = "\x1b[?1049h\x1b[H\x1b[2J";
// Button-event tracking reports a held button as it moves; SGR encoding has no column limit.
constexpr char MouseOnSequence[] = "\x1b[?1002h\x1b[?1006h";
constexpr char MouseOffSequence[] = "\x1b[?1006l\x1b[?1002l";
// Attributes, scrolling region, every mouse mode, the cursor, the ordinary screen.
constexpr char LeaveSequence[] = "\x1b[0m\x1b[r\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?25h\x1b[?1049l";

// The signals whose default action ends the process, besides the real-time ones.
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// SIGXFSZ is one of them when another process sends it (see onFileSizeLimit).
constexpr int EndSignals[] = {
    SIGTERM,   SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int StopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

termios savedMode, rawMode;
volatile std::sig_atomic_t wanted = 0;   // taken, and not given back by the program
volatile std::sig_atomic_t inModes = 0;  // the terminal is in our modes now
volatile std::sig_atomic_t mouseReporting = 0;
volatile std::sig_atomic_t endSignal = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t resumed = 0;
char signalStack[64 * 1024];
int wakeUpPipe[2] = {-1, -1};

void wakeUp() {
    if (wakeUpPipe[1] < 0) return;
    const int savedErrno = errno;
    const ssize_t ignored = ::write(wakeUpPipe[1], "", 1);  // a full pipe already wakes
    (void)ignored;
    errno = savedErrno;
}

void writeAll(const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;  // the terminal is gone; nothing more can be shown
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

template <std::size_t N>
void writeSequence(const char (&sequence)[N]) {
    writeAll(sequence, N - 1);
}

void setMode(const termios& mode, int when) {
    while (tcsetattr(STDIN_FILENO, when, &mode) != 0 && errno == EINTR) {}
}

void enterModes() {
    setMode(rawMode, TCSANOW);
    inModes = 1;
    writeSequence(EnterSequence);
    if (mouseReporting) writeSequence(MouseOnSequence);
}

void leaveModes() {
    if (!inModes) return;
    inModes = 0;
    writeSequence(LeaveSequence);
    // Discarding what is still unread keeps late mouse reports out of the shell.
    setMode(savedMode, TCSAFLUSH);
}

// A process in the background that changed the mode would be stopped for it.
bool inForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void onFault(int signal) {
    leaveModes();
    std::raise(signal);  // the handler was reset: the default action follows
}

void onEnd(int signal) {
    if (endSignal != 0) {
        // Asked twice: the program is not getting round to it.
        leaveModes();
        dieOfSignal(signal);
    }
    endSignal = signal;
    wakeUp();
}

// A write past the file-size limit (ulimit -f) is sent SIGXFSZ by the kernel,
// as from the process itself, and fails with EFBIG once the handler returns:
// the game then meets a file that could not be written, as on a full disk.
// Sent by another process, it ends the program as the other end signals do.
void onFileSizeLimit(int signal, siginfo_t* info, void*) {
    if (info && info->si_code == SI_USER && info->si_pid == getpid()) return;
    onEnd(signal);
}

void onStop(int) {
    const int savedErrno = errno;
    leaveModes();
    kill(getpid(), SIGSTOP);
    errno = savedErrno;
}

void onContinue(int) {
    const int savedErrno = errno;
    if (wanted && inForeground()) {
        enterModes();
        resumed = 1;
        wakeUp();
    } else if (wanted) {
        inModes = 0;  // continued in the background: nothing is drawn until it is back
    }
    errno = savedErrno;
}

void onResize(int) {
    resized = 1;
    wakeUp();
}

void install(int signal, void (*handler)(int), int flags, std::initializer_list<int> blocked = {}) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int s : blocked) sigaddset(&action.sa_mask, s);
    sigaction(signal, &action, nullptr);
}

// Ignored by whoever started the program (nohup), or taken by a handler
// installed before it (a profiler's SIGPROF).
bool takenElsewhere(int signal) {
    struct sigaction before {};
    return sigaction(signal, nullptr, &before) != 0 || (before.sa_flags & SA_SIGINFO) != 0 ||
           before.sa_handler != SIG_DFL;
}

void installHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (pipe2(wakeUpPipe, O_NONBLOCK | O_CLOEXEC) != 0) wakeUpPipe[0] = wakeUpPipe[1] = -1;
    stack_t stack{};
    stack.ss_sp = signalStack;
    stack.ss_size = sizeof signalStack;
    sigaltstack(&stack, nullptr);  // a stack overflow still reaches the handler
    for (int s : FaultSignals) install(s, onFault, SA_ONSTACK | SA_RESETHAND | SA_NODEFER);
    // No SA_RESTART: a signal ends a wait at once, so the host acts on it.
    for (int s : EndSignals)
        if (!takenElsewhere(s)) install(s, onEnd, 0);
    if (!takenElsewhere(SIGXFSZ)) {
        struct sigaction action {};
        action.sa_sigaction = onFileSizeLimit;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGXFSZ, &action, nullptr);
    }
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        if (!takenElsewhere(s)) install(s, onEnd, 0);
    // A stop asked for is always a stop with the terminal given back, even
    // where the stop signals came ignored (the program stops itself).  A
    // stop and the continue that ends it never run inside each other.
    for (int s : StopSignals) install(s, onStop, 0, {SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU});
    install(SIGCONT, onContinue, 0, {SIGTSTP, SIGTTIN, SIGTTOU});
    install(SIGWINCH, onResize, 0);
    std::atexit(giveBack);
}

}  // namespace

bool take() {
    if (wanted || tcgetattr(STDIN_FILENO, &savedMode) != 0) return false;
    rawMode = savedMode;
    cfmakeraw(&rawMode);
    rawMode.c_cc[VMIN] = 0;  // a read returns at once, with or without input
    rawMode.c_cc[VTIME] = 0;
    installHandlers();
    wanted = 1;
    enterModes();
    return true;
}

void giveBack() {
    wanted = 0;
    leaveModes();
}

void setMouseReporting(bool on) {
    mouseReporting = on ? 1 : 0;
    if (inModes) {
        if (on)
            writeSequence(MouseOnSequence);
        else
            writeSequence(MouseOffSequence);
    }
}

void write(const char* bytes, std::size_t size) {
    if (wanted && !inModes) return;
    writeAll(bytes, size);
}

int endRequest() { return endSignal; }

void requestEnd(int signal) {
    if (endSignal == 0) endSignal = signal;
}

bool takeResize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

bool takeResumed() {
    if (!resumed) return false;
    resumed = 0;
    return true;
}

int wakeUpDescriptor() { return wakeUpPipe[0]; }

void drainWakeUps() {
    char buffer[64];
    while (wakeUpPipe[0] >= 0 && ::read(wakeUpPipe[0], buffer, sizeof buffer) > 0) {}
}

}  // namespace daxo::terminalSignals
