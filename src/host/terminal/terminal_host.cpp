#include "host/terminal/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include "host/system/die_of_signal.h"
#include "host/terminal/size_notice.h"

namespace daxo {

namespace {

constexpr int ProbeTimeoutMs = 250;

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

timespec realTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Benchmark-only switches, off unless set to 1, to measure the host against
// its naive forms by hand (the benchmark clears them): DAXO_BENCH_NAIVE_POLL=1
// makes every idle wait a poll that never sleeps; DAXO_BENCH_FULL_REPAINT=1
// makes every frame repaint the whole screen.
bool benchSwitch(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string_view(v) == "1";
}

}  // namespace

TerminalHost::TerminalHost()
    : naivePoll_(benchSwitch("DAXO_BENCH_NAIVE_POLL")), fullRepaint_(benchSwitch("DAXO_BENCH_FULL_REPAINT")) {
    terminal_.enter();
    renderer_ = Renderer(probeAmbiguousWidth(),
                         colourDepthFor(std::getenv("COLORTERM"), std::getenv("DAXO_COLOURS")));
    sizeChanged();
}

TerminalHost::~TerminalHost() { terminal_.leave(); }

// DAXO_AMBIGUOUS_WIDTH=1 or 2 says it; otherwise where "─" leaves the cursor
// tells how wide this terminal draws the ambiguous characters.  An answer
// later than the wait is still the terminal's, dropped when it comes: on a
// busy machine it can come seconds late, and it is no key of the player's.
bool TerminalHost::probeAmbiguousWidth() {
    if (const char* v = std::getenv("DAXO_AMBIGUOUS_WIDTH")) {
        if (std::string_view(v) == "1") return false;
        if (std::string_view(v) == "2") return true;
    }
    terminal_.write("\x1b[H\xe2\x94\x80\x1b[6n");
    const long long deadline = nowMs() + ProbeTimeoutMs;
    decoder_.expectCursorReport(1, 2, 3);  // after a narrow "─" or a wide one
    for (long long left = ProbeTimeoutMs; left > 0 && Terminal::stopSignal() == 0;
         left = deadline - nowMs()) {
        if (terminal_.waitForInput(static_cast<int>(left))) decoder_.feed(terminal_.readPending(), nowMs());
        if (auto report = decoder_.takeCursorReport()) return report->column >= 3;
    }
    return false;  // no answer: most terminals draw them narrow
}

void TerminalHost::sizeChanged() {
    Terminal::Size size = terminal_.size();
    tooSmall_ = size.columns < VirtualConsole::Columns || size.rows < VirtualConsole::Rows;
    // Keys and clicks meant for a screen the player cannot see are dropped.
    decoder_.setDiscarding(tooSmall_);
    renderer_.invalidate();
    dirty_ = true;
    if (tooSmall_) terminal_.write(sizeNotice(size.columns, size.rows));
}

void TerminalHost::serviceTerminal() {
    if (int signal = Terminal::stopSignal()) {
        stopping();  // every file ends where its last line was written
        leave();
        dieOfSignal(signal);
    }
    bool resumed = Terminal::takeResumed();
    if (resumed) decoder_.resetMouse();  // what was held before the stop is not held now
    if (Terminal::takeResize() || resumed) sizeChanged();
}

void TerminalHost::flush() {
    serviceTerminal();
    if (tooSmall_) {
        terminal_.write(renderer_.takeBells(console_));
        return;
    }
    if (!dirty_) return;
    if (fullRepaint_) renderer_.invalidate();
    terminal_.write(renderer_.frame(console_));
    dirty_ = false;
}

void TerminalHost::readInput() {
    std::string in = terminal_.readPending();
    inputDrained_ = in.size() < Terminal::ReadLimit;
    long long now = nowMs();
    if (!in.empty()) {
        decoder_.feed(in, now);
        lastInputMs_ = now;
    }
    decoder_.tick(now);
}

void TerminalHost::leave() {
    if (left_) return;
    left_ = true;
    terminal_.leave();
    // The last screen (the farewell, a fatal message) stays readable.
    terminal_.write(renderer_.screenText(console_));
}

void TerminalHost::write(std::string_view bytes) {
    payOwedTime();
    console_.feed(bytes);
    dirty_ = true;
}

// Input is read when idle() finds it pending, which every wait of the game
// goes through: a key poll that finds nothing costs no system call.
int TerminalHost::readKeyByte() {
    payOwedTime();
    serviceTerminal();
    decoder_.tick(nowMs());
    // Keys typed while the screen cannot be seen wait until it can.
    if (tooSmall_) return -1;
    return decoder_.nextKeyByte();
}

void TerminalHost::sleepUntil(UnitSchedule::Clock::time_point unitsEnd) {
    flush();
    inputDrained_ = false;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(unitsEnd.time_since_epoch()).count();
    const timespec end{static_cast<std::time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    // A signal ends the sleep early only to be acted on: a stop ends the program.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) serviceTerminal();
}

void TerminalHost::awaitInput(bool input, bool clock) {
    if (naivePoll_) input = clock = false;
    // A look between lines or steps takes in what is pending, and input read
    // to its end moments ago, with no sleep since, is all there is: what comes
    // meanwhile is taken at the next look.
    if (std::exchange(inputDrained_, false) && !input && !clock) return;
    if (clock && !input) {
        // The clock alone: keys typed meanwhile stay pending.
        const timespec second{realTime().tv_sec + 1, 0};
        clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &second, nullptr);
        return;
    }
    long long timeoutMs = input ? -1 : 0;
    // A lone ESC becomes the ESC key once nothing has followed it for a while.
    if (input && decoder_.holdingSequence())
        timeoutMs = std::max(0LL, lastInputMs_ + KeyDecoder::EscapeTimeoutMs - nowMs());
    if (input && clock) {
        const long long toSecondMs = (1'000'000'000LL - realTime().tv_nsec + 999'999) / 1'000'000;
        timeoutMs = timeoutMs < 0 ? toSecondMs : std::min(timeoutMs, toSecondMs);
    }
    if (terminal_.waitForInput(static_cast<int>(timeoutMs))) readInput();
    decoder_.tick(nowMs());
}

void TerminalHost::idle(WaitFor what) {
    payOwedTime();
    flush();
    // What came in but the game has not taken yet ends the wait at once.
    if ((what.keys && !tooSmall_ && decoder_.hasKeyBytes()) || (what.mouse && decoder_.hasMouseStates()))
        what = WaitFor{};
    awaitInput(what.keys || what.mouse, what.clockSecond);
}

// Mouse reporting follows the mouse service, whether or not the game shows
// its pointer: a mouse switched on where nothing shows the pointer still clicks.
bool TerminalHost::mouseOpen() {
    payOwedTime();
    if (!Terminal::available()) return false;
    terminal_.setMouseReporting(true);
    decoder_.resetMouse();
    return true;
}

void TerminalHost::mouseClose() {
    payOwedTime();
    terminal_.setMouseReporting(false);
    decoder_.resetMouse();
}

// The terminal draws its own pointer.  Mouse use begins or resumes here, so
// what was clicked while the game was not reading the mouse is forgotten.
void TerminalHost::mousePointer(bool shown) {
    payOwedTime();
    if (shown == pointerShown_) return;
    pointerShown_ = shown;
    decoder_.resetMouse();
}

MouseReport TerminalHost::mouseState() {
    payOwedTime();
    serviceTerminal();
    return tooSmall_ ? decoder_.presentMouseState() : decoder_.nextMouseState();
}

void TerminalHost::exit(int code) {
    payOwedTime();
    flush();
    leave();
    sayNotesAtExit();
    std::exit(code);
}

}  // namespace daxo
