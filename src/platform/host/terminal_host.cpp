#include "platform/host/terminal_host.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/host/posix_files.h"

namespace daxo {

namespace {

constexpr int ProbeTimeoutMs = 250;
// A report later than this is taken for a key again.
constexpr int LateProbeReplyMs = 2000;
// The unit that every pause of the game is counted in.
constexpr std::chrono::microseconds UnitLength{1000};

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

timespec realTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// Benchmark-only switches, off unless set to 1: scripts/bench.sh measures the
// host against its naive forms in one run.  DAXO_BENCH_NAIVE_POLL=1 makes an
// idle wait a poll that never sleeps; DAXO_BENCH_FULL_REPAINT=1 makes every
// frame repaint the whole screen.
bool benchSwitch(const char* name) {
    const char* v = std::getenv(name);
    return v && std::string_view(v) == "1";
}

std::string tooSmallNotice(Terminal::Size size) {
    std::string dims = std::to_string(size.columns) + " x " + std::to_string(size.rows);
    return "\x1b[0m\x1b[r\x1b[H\x1b[2J"
           "DAXO は 80 x 25 以上の端末で動きます。端末を広げてください（いまは " +
           dims +
           "）。\r\n"
           "DAXO needs a terminal of at least 80 x 25; please enlarge this one (now " +
           dims + ").\r\n";
}

}  // namespace

TerminalHost::TerminalHost()
    : naivePoll_(benchSwitch("DAXO_BENCH_NAIVE_POLL")), fullRepaint_(benchSwitch("DAXO_BENCH_FULL_REPAINT")) {
    terminal_.enter();
    renderer_ = Renderer(probeAmbiguousWidth());
    sizeChanged();
}

TerminalHost::~TerminalHost() { terminal_.leave(); }

// DAXO_AMBIGUOUS_WIDTH=1 or 2 says it; otherwise where "─" leaves the cursor
// tells how wide this terminal draws the ambiguous characters.
bool TerminalHost::probeAmbiguousWidth() {
    if (const char* v = std::getenv("DAXO_AMBIGUOUS_WIDTH")) {
        if (std::string_view(v) == "1") return false;
        if (std::string_view(v) == "2") return true;
    }
    terminal_.write("\x1b[H\xe2\x94\x80\x1b[6n");
    const long long deadline = nowMs() + ProbeTimeoutMs;
    decoder_.expectCursorReport(deadline + LateProbeReplyMs);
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
    renderer_.invalidate();
    dirty_ = true;
    if (tooSmall_) terminal_.write(tooSmallNotice(size));
}

void TerminalHost::serviceTerminal() {
    if (int signal = Terminal::stopSignal()) {
        leave();
        Terminal::dieOf(signal);
    }
    if (Terminal::takeResize()) sizeChanged();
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

// The game's unit waits are owed time: a run of them is one sleep, to the
// deadline of the last, taken when the game next does anything else.  A unit
// that follows the end of the previous one closely is counted from that end,
// so that the little the game does between units (the calibration's clock
// readings, a tone) does not lengthen every unit.
void TerminalHost::unitWait() {
    const auto now = std::chrono::steady_clock::now();
    if (!owing_) {
        if (unitsEnd_ + UnitLength < now) unitsEnd_ = now;
        owing_ = true;
    }
    unitsEnd_ += UnitLength;
}

void TerminalHost::payOwedTime() {
    if (!owing_) return;
    owing_ = false;
    flush();
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(unitsEnd_.time_since_epoch()).count();
    const timespec end{static_cast<std::time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    // A signal ends the sleep early only to be acted on: a stop ends the program.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &end, nullptr) == EINTR) serviceTerminal();
}

void TerminalHost::awaitInput(bool input, bool clock) {
    if (naivePoll_) input = clock = false;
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

bool TerminalHost::mouseOpen() {
    payOwedTime();
    return Terminal::available();
}

void TerminalHost::mouseClose() { mousePointer(false); }

void TerminalHost::mousePointer(bool shown) {
    payOwedTime();
    if (shown == mouseReporting_) return;
    mouseReporting_ = shown;
    // Button-event tracking reports a held button as it moves; SGR encoding has no column limit.
    terminal_.write(shown ? "\x1b[?1002h\x1b[?1006h" : "\x1b[?1006l\x1b[?1002l");
    decoder_.resetMouse();
}

MouseReport TerminalHost::mouseState() {
    payOwedTime();
    serviceTerminal();
    return tooSmall_ ? decoder_.presentMouseState() : decoder_.nextMouseState();
}

void TerminalHost::tone(int n) {
    payOwedTime();
    if (!fm_) fm_ = FmOutput::open();
    fm_->play(n);
}

TimeOfDay TerminalHost::timeOfDay() {
    payOwedTime();
    // The same clock as the waits for its next second.
    const std::time_t t = realTime().tv_sec;
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

FileKind TerminalHost::fileKind(std::string_view name) {
    payOwedTime();
    return posixFiles::kind(name);
}
int TerminalHost::fileOpen(std::string_view name, bool forWrite) {
    payOwedTime();
    return posixFiles::open(name, forWrite);
}
std::ptrdiff_t TerminalHost::fileRead(int handle, char* buffer, std::size_t size) {
    payOwedTime();
    return posixFiles::read(handle, buffer, size);
}
bool TerminalHost::fileWrite(int handle, std::string_view bytes) {
    payOwedTime();
    return posixFiles::write(handle, bytes);
}
bool TerminalHost::fileClose(int handle, bool durable) {
    payOwedTime();
    return posixFiles::close(handle, durable);
}
bool TerminalHost::fileRename(std::string_view from, std::string_view to) {
    payOwedTime();
    return posixFiles::rename(from, to);
}
void TerminalHost::fileRemove(std::string_view name) {
    payOwedTime();
    posixFiles::remove(name);
}

void TerminalHost::printerWrite(std::string_view bytes) {
    payOwedTime();
    printer_.write(bytes);
}
bool TerminalHost::printerEndJob() {
    payOwedTime();
    return printer_.endJob();
}

void TerminalHost::exit(int code) {
    payOwedTime();
    flush();
    leave();
    std::exit(code);
}

}  // namespace daxo
