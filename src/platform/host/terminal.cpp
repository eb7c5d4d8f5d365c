#include "platform/host/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace daxo {

namespace {

constexpr char EnterSequence[] = "\x1b[?1049h\x1b[H\x1b[2J";
// Attributes, scrolling region, every mouse mode, the cursor, the ordinary screen.
constexpr char LeaveSequence[] = "\x1b[0m\x1b[r\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?25h\x1b[?1049l";

termios savedMode;
volatile std::sig_atomic_t entered = 0;
volatile std::sig_atomic_t stopSignalValue = 0;
volatile std::sig_atomic_t resized = 0;
char signalStack[64 * 1024];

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

// Async-signal-safe: only write and tcsetattr.
void restoreTerminal() {
    if (!entered) return;
    entered = 0;
    writeAll(LeaveSequence, sizeof LeaveSequence - 1);
    // Discarding what is still unread keeps late mouse reports out of the shell.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedMode);
}

void onCrash(int signal) {
    restoreTerminal();
    std::raise(signal);  // the handler was reset: the default action follows
}

void onStop(int signal) {
    if (stopSignalValue != 0) {
        // Asked twice: the program is not getting round to it.
        restoreTerminal();
        Terminal::dieOf(signal);
    }
    stopSignalValue = signal;
}

void onResize(int) { resized = 1; }

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void installHandlers() {
    stack_t stack{};
    stack.ss_sp = signalStack;
    stack.ss_size = sizeof signalStack;
    sigaltstack(&stack, nullptr);  // a stack overflow still reaches the handler
    // No SA_RESTART: a signal ends a wait at once, so the host acts on it.
    for (int s : {SIGTERM, SIGHUP, SIGINT}) install(s, onStop, 0);
    install(SIGWINCH, onResize, 0);
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        install(s, onCrash, SA_ONSTACK | SA_RESETHAND | SA_NODEFER);
    static bool registered = false;
    if (!registered) std::atexit(restoreTerminal);
    registered = true;
}

}  // namespace

bool Terminal::available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void Terminal::enter() {
    if (entered || tcgetattr(STDIN_FILENO, &savedMode) != 0) return;
    installHandlers();
    termios raw = savedMode;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 0;  // a read returns at once, with or without input
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    entered = 1;
    writeAll(EnterSequence, sizeof EnterSequence - 1);
}

void Terminal::leave() { restoreTerminal(); }

void Terminal::write(std::string_view bytes) { writeAll(bytes.data(), bytes.size()); }

std::string Terminal::readPending() {
    std::string in;
    char buffer[1024];
    while (in.size() < 65536) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) stopSignalValue = SIGHUP;  // the terminal has gone
        if (n <= 0) break;
        in.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    return in;
}

bool Terminal::waitForInput(int ms) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // A hung-up terminal is always "ready"; waiting on it would spin.
        stopSignalValue = SIGHUP;
        return false;
    }
    return (p.revents & POLLIN) != 0;
}

Terminal::Size Terminal::size() const {
    winsize w{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return {80, 25};
    return {w.ws_col, w.ws_row};
}

int Terminal::stopSignal() { return stopSignalValue; }

bool Terminal::takeResize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

void Terminal::dieOf(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    _exit(128 + signal);
}

}  // namespace daxo
