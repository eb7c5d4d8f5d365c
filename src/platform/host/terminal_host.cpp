#include "platform/host/terminal_host.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/host/size_notice.h"

namespace daxo {

namespace {

constexpr int ProbeTimeoutMs = 250;
// A report later than this is taken for a key again.
constexpr int LateProbeReplyMs = 2000;
// After this many idle waits without input or drawing, each wait may last QuietWaitMs.
constexpr int QuietIdles = 250;
constexpr int QuietWaitMs = 8;

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Benchmark-only switches, off unless set to 1: scripts/bench.sh measures the
// host against its naive forms in one run.  DAXO_BENCH_NAIVE_POLL=1 makes an
// idle wait a poll that never sleeps; DAXO_BENCH_FULL_REPAINT=1 makes every
// frame repaint the whole screen.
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
    // Keys and clicks meant for a screen the player cannot see are dropped.
    decoder_.setDiscarding(tooSmall_);
    renderer_.invalidate();
    dirty_ = true;
    if (tooSmall_) terminal_.write(sizeNotice(size.columns, size.rows));
}

void TerminalHost::serviceTerminal() {
    if (int signal = Terminal::stopSignal()) {
        closeFilesForStop();  // every file ends where its last line was written
        leave();
        Terminal::dieOf(signal);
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
    long long now = nowMs();
    if (!in.empty()) decoder_.feed(in, now);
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
    console_.feed(bytes);
    dirty_ = true;
}

// Input is read when idle() finds it pending, which every wait of the game
// goes through: a key poll that finds nothing costs no system call.
int TerminalHost::readKeyByte() {
    serviceTerminal();
    decoder_.tick(nowMs());
    // Keys typed while the screen cannot be seen wait until it can.
    if (tooSmall_) return -1;
    return decoder_.nextKeyByte();
}

bool TerminalHost::rest(int ms) {
    flush();
    if (!terminal_.waitForInput(naivePoll_ ? 0 : ms)) return false;
    readInput();
    return true;
}

void TerminalHost::idle() {
    if (dirty_) quietIdles_ = 0;
    // A wake-up every millisecond costs about 2% of a core on some machines;
    // once nothing has happened for a while the waits grow longer.  Input
    // still ends them at once, and a pending ESC is still timed to the millisecond.
    bool quiet = quietIdles_ >= QuietIdles && !decoder_.holdingSequence();
    if (rest(quiet ? QuietWaitMs : 1)) {
        quietIdles_ = 0;
    } else {
        ++quietIdles_;
    }
}

// Mouse reporting follows the mouse service, whether or not the game shows
// its pointer: a mouse switched on where nothing shows the pointer still clicks.
bool TerminalHost::mouseOpen() {
    if (!Terminal::available()) return false;
    terminal_.setMouseReporting(true);
    decoder_.resetMouse();
    return true;
}

void TerminalHost::mouseClose() {
    terminal_.setMouseReporting(false);
    decoder_.resetMouse();
}

// The terminal draws its own pointer.  Mouse use begins or resumes here, so
// what was clicked while the game was not reading the mouse is forgotten.
void TerminalHost::mousePointer(bool shown) {
    if (shown == pointerShown_) return;
    pointerShown_ = shown;
    decoder_.resetMouse();
}

MouseReport TerminalHost::mouseState() {
    serviceTerminal();
    return tooSmall_ ? decoder_.presentMouseState() : decoder_.nextMouseState();
}

void TerminalHost::tone(int n) {
    if (!fm_) fm_ = FmOutput::open();
    fm_->play(n);
}

// The waits for the next second (the start of a game, the calibration) read
// the clock and nothing else: after two readings in a row that found it
// unchanged, each reading first rests a millisecond instead of spinning.  The
// calibration's count, a reading and a unitWait in turn, never rests.
TimeOfDay TerminalHost::timeOfDay() {
    if (unchangedReadings_ >= 2) rest(1);
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    TimeOfDay now{local.tm_hour, local.tm_min, local.tm_sec};
    bool unchanged = now.hour == lastReading_.hour && now.minute == lastReading_.minute &&
                     now.second == lastReading_.second;
    unchangedReadings_ = unchanged ? unchangedReadings_ + 1 : 0;
    lastReading_ = now;
    return now;
}

void TerminalHost::unitWait() {
    unchangedReadings_ = 0;
    quietIdles_ = 0;
    flush();
    readInput();
    timespec left{0, 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

void TerminalHost::exit(int code) {
    flush();
    leave();
    sayNotesAtExit();
    std::exit(code);
}

}  // namespace daxo
