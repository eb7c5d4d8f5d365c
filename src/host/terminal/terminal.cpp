/*
 * Keeps no state of its own: modes, output and signal flags live in terminalSignals, shared by the
 * whole process. Input is handled here, where waitForInput reports pending bytes and readPending
 * collects them. Both turn a lost terminal into an end request, which stopSignal then reports.
 */
#include "host/terminal/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/terminal/terminal_signals.h"

namespace daxo {

bool Terminal::available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

void Terminal::enter() { terminalSignals::take(); }

void Terminal::leave() { terminalSignals::giveBack(); }

void Terminal::setMouseReporting(bool on) { terminalSignals::setMouseReporting(on); }

void Terminal::write(std::string_view bytes) { terminalSignals::write(bytes.data(), bytes.size()); }

std::string Terminal::readPending() {
    std::string in;
    char buffer[1024];
    // Another pass follows only a full buffer, so the size grows by 1024 and stops at exactly
    // 65536 after 64 full reads.
    while (in.size() < ReadLimit) {
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) terminalSignals::requestEnd(SIGHUP);  // the terminal has gone
        if (n <= 0) break;
        in.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof buffer) break;
    }
    return in;
}

bool Terminal::waitForInput(int ms) {
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {terminalSignals::wakeUpDescriptor(), POLLIN, 0}};
    // Without a wake-up pipe its descriptor is -1, and the terminal alone is watched.
    const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
    if (poll(waits, count, ms) <= 0) return false;
    // Draining removes only the wake-up bytes; the resize, resume and end flags stay set for the
    // caller.
    if (count == 2 && (waits[1].revents & POLLIN)) terminalSignals::drainWakeUps();
    const pollfd& p = waits[0];
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        // A hung-up terminal is always "ready"; waiting on it would spin.
        terminalSignals::requestEnd(SIGHUP);
        return false;
    }
    return (p.revents & POLLIN) != 0;
}

Terminal::Size Terminal::size() const {
    winsize w{};
    // A failed query or a zero dimension counts as 80 × 25.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0) return {80, 25};
    return {w.ws_col, w.ws_row};
}

int Terminal::stopSignal() { return terminalSignals::endRequest(); }

bool Terminal::takeResize() { return terminalSignals::takeResize(); }

bool Terminal::takeResumed() { return terminalSignals::takeResumed(); }

}  // namespace daxo
