// Figures of the real binary in a pseudo-terminal of its own, each printed
// with its target: how often it wakes and the CPU it uses while it waits, how
// soon a key's update is on the screen, the bytes each update sends against
// the least that draws the same visible screen, the start-up time and peak
// memory, and a batch of sheets written to files.  Beside them, measured in
// the same run: `cat` in the same kind of terminal (the floor of a key's way
// to the screen) and a program that blocks in poll (the floor of waiting).
// CPU time is the scheduler's nanoseconds on a processor (/proc/PID/task/*/
// schedstat); a wake-up is a sleep ended (voluntary context switches, which a
// busy machine's preemptions do not add to).
//
//   daxo_bench [--seconds S] [--steps N] [--startups N] [--batch N] [--binary PATH]
//   daxo_bench --poll-floor   (the reference that blocks in poll; run by the benchmark)
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/pty_session.h"
#include "bench/screen_model.h"

using namespace daxo::bench;

namespace {

struct Options {
    std::string binary = DAXO_BINARY;
    double seconds = 10;  // each CPU window
    int steps = 500;      // digit steps timed
    int startups = 20;
    int batch = 99;    // problems of the paced sheet batch (the unpaced one always has 99)
    std::string self;  // this program, for the poll reference
};

constexpr int BatchDigits = 29;
constexpr int SheetLines = 2 * BatchDigits + 8;
constexpr int GameDigits = 19;
constexpr int ShortGameDigits = 4;
constexpr const char* CursorRight = "\x1b[C";
constexpr const char* CursorLeft = "\x1b[D";
constexpr const char* CursorDown = "\x1b[B";

// ---- what the screen shows --------------------------------------------------

bool titleComplete(const ScreenModel& s) {
    return s.find(6, "ぽ") && s.find(10, "Copyright") && s.find(15, "じゅんびができたら") &&
           s.find(24, "[Ｄ]...桁数");
}

int questionColumn(const ScreenModel& s) { return s.find(22, "？"); }

bool parked(const ScreenModel& s) { return s.state().row == 22 && s.state().column == 1; }

bool showsDigit(const ScreenModel& s, int column, int digit) {
    const ScreenCell& c = s.state().at(22, column);
    return c.ch == U'０' + static_cast<char32_t>(digit);
}

std::vector<int> problemDigits(const ScreenModel& s, int row) {
    std::vector<int> digits;
    for (int c = 1; c <= ScreenState::Columns; ++c) {
        char32_t ch = s.state().at(row, c).ch;
        if (ch >= U'０' && ch <= U'９') digits.push_back(static_cast<int>(ch - U'０'));
    }
    return digits;
}

// The digits of n as the menus show them.
std::string fullWidthNumber(int n) {
    std::string text;
    for (char d : std::to_string(n)) text += std::string("\xef\xbc") + static_cast<char>(0x90 + (d - '0'));
    return text;
}

// ---- the runs -----------------------------------------------------------------

std::string configFile(int digitCount, long timerAdjust, int recordMode = 0, int inputMode = 1) {
    // Header, notice, then the values in file order: digit count, tile display,
    // input mode, record mode, line style, FM beep, mouse, colour mode, timer.
    std::string cfg = "DAXO.CFG\r\nbenchmark\r\n";
    for (long v : {long{digitCount}, 1L, long{inputMode}, long{recordMode}, 1L, 0L, 0L, 1L, timerAdjust})
        cfg += std::to_string(v) + "\r\n";
    return cfg;
}

Launch launchOf(const Options& o, std::string config, std::vector<std::string> arguments = {}) {
    return Launch{o.binary, std::move(arguments), {}, std::move(config)};
}

// The references: cat, which writes back each byte it reads, and this program
// blocking in poll on its terminal and writing back what it reads: the least
// a program that waits as the game does pays for a key.
Launch catLaunch() { return Launch{"/bin/cat", {}, {}, {}}; }
Launch pollFloorLaunch(const Options& o) { return Launch{o.self, {"--poll-floor"}, {}, {}}; }

[[noreturn]] void pollFloor() {
    for (char buffer[256];;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, -1) <= 0) continue;
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0 || ::write(STDOUT_FILENO, buffer, static_cast<std::size_t>(n)) != n) _exit(0);
    }
}

void expect(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("the game did not get to: " + what);
}

struct Update {
    std::uint64_t bytes = 0;
    std::size_t least = 0;
    double seconds = 0;     // from the key to the read that completed the update
    double cpuSeconds = 0;  // the program's time on a processor for it
    unsigned long long wakeUps = 0;
};

// Sends keys and reads until `done`, then until quiet; what the update cost.
Update measure(PtySession& s, std::string_view keys, const std::function<bool(const ScreenModel&)>& done,
               const std::string& what, double quietMs = 2, double timeoutS = 5) {
    const ScreenState before = s.screen().state();
    const std::uint64_t bytes = s.bytesRead(), bells = s.screen().bells();
    const PtySession::Scheduled from = s.scheduled();
    Clock::time_point doneAt;
    Clock::time_point sent = s.send(keys);
    expect(s.waitFor(done, timeoutS, quietMs, &doneAt), what);
    const PtySession::Scheduled to = s.scheduled();
    return {s.bytesRead() - bytes, leastUpdateBytes(before, s.screen().state(), s.screen().bells() - bells),
            secondsBetween(sent, doneAt), to.seconds - from.seconds, to.sleeps - from.sleeps};
}

// A key whose update shows nothing we look for: any output, then quiet.
void settle(PtySession& s, std::string_view keys, double quietMs = 20) {
    const std::uint64_t bytes = s.bytesRead();
    s.send(keys);
    expect(s.waitFor([&](const ScreenModel&) { return s.bytesRead() > bytes; }, 5, quietMs),
           "a key's update");
}

void startTitle(PtySession& s) { expect(s.waitFor(titleComplete, 10, 20), "the title screen"); }

// From the main menu to the first cell of a game; the update of the start.
Update startGame(PtySession& s) {
    return measure(
        s, "\r", [](const ScreenModel& m) { return questionColumn(m) > 0 && parked(m); },
        "the first cell of a game", 5);
}

// Peak resident memory over the runs: ru_maxrss at each end, which also counts the
// benchmark's own pages that the forked child shared until it started the game, and
// the high-water mark of the game itself, read just before its end.
struct Peak {
    long maxrssKb = 0, highWaterKb = 0;
};

void endRun(PtySession& s, const std::string& what, Peak& peak) {
    peak.highWaterKb = std::max(peak.highWaterKb, s.highWaterKb());
    s.send("\x1b");
    ExitReport exit = s.waitExit(10);
    expect(exit.exited && WIFEXITED(exit.status) && WEXITSTATUS(exit.status) == 0, "the end after " + what);
    peak.maxrssKb = std::max(peak.maxrssKb, exit.peakResidentKb);
}

// A window of waiting: the share of a core and the wake-ups a second.
struct Idle {
    double cpuShare = 0, wakeUpsPerSecond = 0;
};

Idle idleFor(PtySession& s, double seconds) {
    const PtySession::Scheduled from = s.scheduled();
    const Clock::time_point start = Clock::now();
    s.pump(seconds);
    const PtySession::Scheduled to = s.scheduled();
    const double elapsed = secondsBetween(start, Clock::now());
    return {(to.seconds - from.seconds) / elapsed, static_cast<double>(to.sleeps - from.sleeps) / elapsed};
}

struct Tally {
    std::uint64_t bytes = 0;
    std::size_t least = 0;
    int updates = 0;
    void add(const Update& u) {
        bytes += u.bytes;
        least += u.least;
        ++updates;
    }
    void add(const Tally& t) {
        bytes += t.bytes;
        least += t.least;
        updates += t.updates;
    }
    double ratio() const { return least ? static_cast<double>(bytes) / static_cast<double>(least) : 0; }
};

struct GameTallies {
    Tally start, commit, scroll, end;
    Tally whole() const {
        Tally t;
        for (const Tally* p : {&start, &commit, &scroll, &end}) t.add(*p);
        return t;
    }
};

// Plays the game on the screen without a mistake, from its first cell to the final prompt.
void playPerfectGame(PtySession& s, int digits, GameTallies& tallies) {
    std::vector<int> row = problemDigits(s.screen(), 20);
    expect(static_cast<int>(row.size()) == digits, "a problem of " + std::to_string(digits) + " digits");
    while (row.size() > 1) {
        std::vector<int> next;
        for (std::size_t i = 0; i + 1 < row.size(); ++i) next.push_back((row[i] + row[i + 1]) % 10);
        row = next;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string key(1, static_cast<char>('0' + row[i]));
            const bool lastOfRow = i + 1 == row.size();
            if (row.size() == 1) {
                tallies.end.add(measure(
                    s, key, [](const ScreenModel& m) { return m.find(24, "[実行]をおして") > 0; },
                    "the final prompt", 300, 10));
                return;
            }
            const int asked = questionColumn(s.screen());
            Update u = measure(
                s, key,
                [asked](const ScreenModel& m) {
                    return parked(m) && questionColumn(m) > 0 && questionColumn(m) != asked;
                },
                "the next cell");
            (lastOfRow ? tallies.scroll : tallies.commit).add(u);
        }
    }
}

// ---- figures -------------------------------------------------------------------

std::vector<std::string> misses;

void figure(const std::string& name, const std::string& value, const std::string& target, bool met,
            const std::string& reference = "") {
    // Figures without a target are printed for comparison only.
    std::printf("  %-38s %-14s %-10s %-4s %s\n", name.c_str(), value.c_str(), target.c_str(),
                target.empty() ? ""
                : met          ? "ok"
                               : "MISS",
                reference.c_str());
    if (!met) misses.push_back(name);
}

std::string format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

std::string us(double seconds) { return format("%.0f µs", seconds * 1e6); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(p * static_cast<double>(v.size()))));
    return v[std::min(rank, v.size()) - 1];
}

std::string machine() {
    std::ifstream in("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    return std::to_string(std::thread::hardware_concurrency()) + " × " + model;
}

// Other work on the machine shows in every figure.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one + " " + five;
}

// ---- the measurements ----------------------------------------------------------

// What calibrateTimer measures on this machine, so that every later run waits as a player's would.
long calibratedTimer(const Options& o, double& startSeconds, double& cpuShare) {
    PtySession s(launchOf(o, configFile(GameDigits, 0, 1)));
    startTitle(s);
    startSeconds = secondsBetween(s.started(), Clock::now());
    cpuShare = s.scheduled().seconds / startSeconds;
    Peak ignored;
    endRun(s, "the calibration", ignored);
    std::ifstream cfg(s.directory() + "/DAXO.CFG");
    std::string line;
    for (int i = 0; i < 11; ++i) std::getline(cfg, line);
    long timer = std::atol(line.c_str());
    expect(timer > 0, "a calibrated timer in DAXO.CFG");
    return timer;
}

void startUp(const Options& o, long timer, Peak& peak) {
    std::vector<double> times;
    for (int i = 0; i < o.startups; ++i) {
        PtySession s(launchOf(o, configFile(GameDigits, timer)));
        Clock::time_point done;
        expect(s.waitFor(titleComplete, 10, 0, &done), "the title screen");
        times.push_back(secondsBetween(s.started(), done));
        s.waitFor([](const ScreenModel&) { return true; }, 5, 20);
        endRun(s, "start-up", peak);
    }
    std::printf("\nStart-up to the first complete title screen (timerAdjust %ld, %d runs)\n", timer,
                o.startups);
    const double median = percentile(times, 0.5), worst = percentile(times, 1.0);
    figure("start-up, median", format("%.1f ms", median * 1000), "< 20 ms", median < 0.020);
    figure("start-up, slowest", format("%.1f ms", worst * 1000), "< 20 ms", worst < 0.020);
}

struct Waiting {
    std::vector<std::pair<std::string, Idle>> places;
    Idle floor;
};

Waiting waiting(const Options& o, long timer, Peak& peak) {
    Waiting w;
    {
        PtySession s(pollFloorLaunch(o));
        s.pump(0.2);
        w.floor = idleFor(s, o.seconds);
    }
    {
        PtySession s(launchOf(o, configFile(ShortGameDigits, timer)));
        startTitle(s);
        w.places.emplace_back("main menu", idleFor(s, o.seconds));
        settle(s, "D");
        expect(s.screen().find(13, "問題のけた数は") > 0, "the digit-count menu");
        w.places.emplace_back("digit-count menu (D)", idleFor(s, o.seconds));
        const std::uint64_t clears = s.screen().clears();
        s.send("\x1b");
        expect(s.waitFor([clears](const ScreenModel& m) { return m.clears() > clears && titleComplete(m); },
                         5, 20),
               "the title after the menu");
        startGame(s);
        w.places.emplace_back("a cell of a game", idleFor(s, o.seconds));
        GameTallies ignored;
        playPerfectGame(s, ShortGameDigits, ignored);
        w.places.emplace_back("final prompt of a game", idleFor(s, o.seconds));
        s.send("\r");
        startTitle(s);
        endRun(s, "the waits", peak);
    }
    {
        PtySession s(launchOf(o, configFile(ShortGameDigits, timer, 0, 0)));
        expect(s.waitFor(
                   [](const ScreenModel& m) {
                       for (int row = 1; row <= ScreenState::Rows; ++row)
                           if (m.find(row, "問題にする数列を入れて下さい") > 0) return true;
                       return false;
                   },
                   10, 50),
               "the entry prompt");
        w.places.emplace_back("entry prompt (problems typed in)", idleFor(s, o.seconds));
    }
    {
        PtySession s(launchOf(o, configFile(ShortGameDigits, timer), {"/M"}));
        startTitle(s);
        expect(s.screen().modeSet(1002) && s.screen().modeSet(1006), "mouse reporting");
        w.places.emplace_back("main menu, mouse on (/M)", idleFor(s, o.seconds));
        startGame(s);
        w.places.emplace_back("a cell of a game, mouse on", idleFor(s, o.seconds));
        s.send("\x1b");  // stops the game
        expect(s.waitFor([](const ScreenModel& m) { return m.find(24, "マウス左クリック") > 0; }, 5, 50),
               "the final prompt");
        s.send("\r");
        startTitle(s);
        endRun(s, "the mouse waits", peak);
    }
    return w;
}

void reportWaiting(const Options& o, const Waiting& w) {
    std::printf(
        "\nWaiting (%.0f s each): wake-ups a second and the share of one core, from the scheduler\n"
        "  reference, same run: a program blocking in poll: %.2f wake-ups/s, %.4f %%\n",
        o.seconds, w.floor.wakeUpsPerSecond, w.floor.cpuShare * 100);
    for (const auto& [name, idle] : w.places) {
        figure(name + ", wake-ups", format("%.2f /s", idle.wakeUpsPerSecond), "<= 1 /s",
               idle.wakeUpsPerSecond <= 1.0);
        figure(name + ", CPU", format("%.4f %%", idle.cpuShare * 100), "<= 0.02 %", idle.cpuShare <= 0.0002);
    }
}

struct Steps {
    std::vector<double> latency, cpu;
    Tally bytes;
};

// A reference program in a terminal of its own that echoes each key it reads.
struct Echoer {
    explicit Echoer(const Launch& launch) : session(launch) {
        session.pump(0.2);
        from = session.scheduled();
    }
    // One key to it: the time until it comes back, and its time on a processor.
    double echo() {
        const std::uint64_t bytes = session.bytesRead();
        const double cpu = session.scheduled().seconds;
        Clock::time_point doneAt;
        const Clock::time_point sent = session.send(CursorRight);
        expect(session.waitFor([&](const ScreenModel&) { return session.bytesRead() >= bytes + 3; }, 5, 2,
                               &doneAt),
               "the echo");
        steps.latency.push_back(secondsBetween(sent, doneAt));
        steps.cpu.push_back(session.scheduled().seconds - cpu);
        return steps.latency.back();
    }
    double wakeUpsPerKey() {
        return static_cast<double>(session.scheduled().sleeps - from.sleeps) /
               static_cast<double>(steps.latency.size());
    }
    PtySession session;
    PtySession::Scheduled from;
    Steps steps;
};

// Cursor right in the first cell of a 19-digit game, `count` times, `apart`
// seconds apart (0: each as soon as the last update is complete); after each,
// the same key to every reference, so that all are measured under one load.
Steps digitSteps(const Options& o, long timer, int count, double apart, Peak& peak,
                 const std::vector<Echoer*>& references, unsigned long long* wakeUps = nullptr) {
    Steps steps;
    PtySession s(launchOf(o, configFile(GameDigits, timer)));
    startTitle(s);
    startGame(s);
    const int column = questionColumn(s.screen());
    s.pump(0.2);
    const PtySession::Scheduled from = s.scheduled();
    for (int i = 1; i <= count; ++i) {
        Update u = measure(
            s, CursorRight,
            [column, i](const ScreenModel& m) { return parked(m) && showsDigit(m, column, i % 10); },
            "a digit step");
        steps.latency.push_back(u.seconds);
        steps.cpu.push_back(u.cpuSeconds);
        steps.bytes.add(u);
        double taken = u.seconds;
        for (Echoer* r : references) taken += r->echo();
        if (apart > 0) s.pump(apart - taken);
    }
    if (wakeUps) *wakeUps = s.scheduled().sleeps - from.sleeps;
    s.send("\x1b");
    expect(s.waitFor([](const ScreenModel& m) { return m.find(24, "[実行]をおして") > 0; }, 5, 50),
           "the final prompt");
    s.send("\r");
    startTitle(s);
    endRun(s, "the digit steps", peak);
    return steps;
}

GameTallies perfectGame(const Options& o, int digits, long timer, Peak& peak) {
    GameTallies t;
    PtySession s(launchOf(o, configFile(digits, timer)));
    startTitle(s);
    t.start.add(startGame(s));
    playPerfectGame(s, digits, t);
    s.send("\r");
    startTitle(s);
    endRun(s, "a perfect game", peak);
    return t;
}

void reportKeys(const Options& o, const Steps& steps, const Steps& cat, const Steps& echo, const Steps& paced,
                double catPerKey, double echoPerKey, unsigned long long pacedWakeUps) {
    std::printf(
        "\nA key to the screen: cursor right in a cell, %d steps, each followed by the same key to cat and\n"
        "to a program that blocks in poll and writes back what it reads (the poll echo), each in a\n"
        "terminal of its own\n",
        o.steps);
    auto p = [](const Steps& s, double q, bool onProcessor = false) {
        return percentile(onProcessor ? s.cpu : s.latency, q);
    };
    const double p50 = p(steps, 0.5);
    figure("key to screen, p50, end to end", us(p50), "", true,
           "cat " + us(p(cat, 0.5)) + ", poll echo " + us(p(echo, 0.5)) + "; p99 " + us(p(steps, 0.99)) +
               " (cat " + us(p(cat, 0.99)) + ", poll echo " + us(p(echo, 0.99)) + ")");
    figure("  beyond cat's echo, p50", "+" + us(p50 - p(cat, 0.5)), "<= +20 µs", p50 - p(cat, 0.5) <= 20e-6,
           "beyond the poll echo " + us(p50 - p(echo, 0.5)));
    const double inside = p(steps, 0.99, true);
    figure("inside the program, p99", us(inside), "<= 50 µs", inside <= 50e-6,
           "its time on a processor from the key to its update, median " + us(p(steps, 0.5, true)) +
               "; for its echo cat's " + us(p(cat, 0.99, true)) + ", median " + us(p(cat, 0.5, true)) +
               ", the poll echo's " + us(p(echo, 0.99, true)) + ", median " + us(p(echo, 0.5, true)));
    const double perKey = static_cast<double>(pacedWakeUps) / static_cast<double>(paced.latency.size());
    figure("wake-ups per key, a key a second", format("%.2f", perKey), "<= 3", perKey <= 3,
           "cat " + format("%.2f", catPerKey) + ", poll echo " + format("%.2f", echoPerKey) +
               format(" (%.0f keys)", static_cast<double>(paced.latency.size())));
}

void reportBytes(const Steps& steps, const GameTallies& four, const GameTallies& ten,
                 const GameTallies& long_) {
    std::printf(
        "\nBytes to the terminal per update against the least that draws the same visible screen\n"
        "(a blank is a blank whatever its width)\n");
    auto row = [](const std::string& name, const Tally& t) {
        auto per = [](double bytes, int n) { return format("%.1f B", n ? bytes / n : 0); };
        figure(name, format("%.2f ×", t.ratio()), "<= 1.1 ×", t.ratio() <= 1.1,
               per(static_cast<double>(t.bytes), t.updates) + " / " +
                   per(static_cast<double>(t.least), t.updates) + format(" (%.0f updates)", t.updates));
    };
    row("digit step (19 digits)", steps.bytes);
    row("committed digit (10 digits)", ten.commit);
    row("row end, two-line scroll (10 digits)", ten.scroll);
    row("row end, two-line scroll (19 digits)", long_.scroll);
    row("start of the game (10 digits)", ten.start);
    row("goal and result screen (10 digits)", ten.end);
    row("whole perfect game, 4 digits", four.whole());
    row("whole perfect game, 10 digits", ten.whole());
    row("whole perfect game, 19 digits", long_.whole());
}

// From the main menu's Enter to the first cell of a game, with a timerAdjust
// whose tenth is no wait: the key and the wait for the next clock second.
unsigned long long gameStartWakeUps(const Options& o, Peak& peak) {
    PtySession s(launchOf(o, configFile(ShortGameDigits, 9)));
    startTitle(s);
    s.pump(0.2);
    const PtySession::Scheduled from = s.scheduled();
    startGame(s);
    const unsigned long long runs = s.scheduled().sleeps - from.sleeps;
    s.send("\x1b");
    expect(s.waitFor([](const ScreenModel& m) { return m.find(24, "[実行]をおして") > 0; }, 5, 50),
           "the final prompt");
    s.send("\r");
    startTitle(s);
    endRun(s, "the game start", peak);
    return runs;
}

struct Batch {
    double wall = 0, cpu = 0;
    unsigned long long wakeUps = 0;
    std::uint64_t bytes = 0;
};

// From the main menu through TAB, " 問題をﾌｧｲﾙ " and the problem-creation menu
// to a batch of 29-digit sheets with answers, timed from the confirming key
// to the print/file menu shown again.
Batch sheetBatch(const Options& o, int problems, long timer, Peak& peak) {
    PtySession s(launchOf(o, configFile(GameDigits, timer)));
    startTitle(s);
    settle(s, "\t");
    expect(s.screen().find(15, "画面で確認") > 0, "the print/file menu");
    settle(s, CursorRight);
    settle(s, CursorRight);
    const int item = s.screen().find(15, "問題をﾌｧｲﾙ");
    expect(item > 0 && s.screen().state().at(15, item).attributes.background == 6,
           "item 3 of the print/file menu");
    settle(s, "\r");
    expect(s.screen().find(13, "問題作成メニュー") > 0, "the problem-creation menu");
    for (int i = GameDigits; i < BatchDigits; ++i) settle(s, CursorRight);
    expect(s.screen().find(15, "２９") > 0, "29 digits");
    settle(s, CursorDown);
    for (int i = 99; i >= problems; --i) settle(s, CursorLeft);  // 1 wraps to 99
    expect(s.screen().find(16, fullWidthNumber(problems)) > 0, "the problem count");
    for (int i = 0; i < 4; ++i) settle(s, CursorDown);
    settle(s, CursorRight);
    expect(s.screen().find(20, "する") > 0, "answers on");
    settle(s, "\r", 50);
    expect(s.screen().find(15, "問題のファイル作成") > 0, "the confirmation");

    const std::uint64_t clears = s.screen().clears(), bytes = s.bytesRead();
    const PtySession::Scheduled from = s.scheduled();
    Clock::time_point done;
    Clock::time_point sent = s.send("\r");
    const double expected = problems * 2.0 * (BatchDigits - 4) * 0.1;
    expect(s.waitFor(
               [clears](const ScreenModel& m) {
                   return m.clears() > clears && m.find(15, "画面で確認") > 0 && m.find(23, "問題の数列") > 0;
               },
               expected * 3 + 60, 0, &done),
           "the end of the batch");
    const PtySession::Scheduled to = s.scheduled();
    Batch b{secondsBetween(sent, done), to.seconds - from.seconds, to.sleeps - from.sleeps,
            s.bytesRead() - bytes};
    for (const char* name : {"/DAXO_Q.TXT", "/DAXO_A.TXT"}) {
        std::ifstream file(s.directory() + name, std::ios::binary);
        auto lines = std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n');
        expect(lines == static_cast<long>(problems) * SheetLines,
               std::string("every sheet in ") + (name + 1));
    }
    s.waitFor([](const ScreenModel&) { return true; }, 5, 20);
    s.send("\x1b");  // leaves the print/file menu
    startTitle(s);
    endRun(s, "the batch", peak);
    return b;
}

void reportBatch(const Options& o, long timer, const Batch& paced, const Batch& unpaced) {
    const int pauses = o.batch * 2 * (BatchDigits - 4);
    auto kB = [](const Batch& b) { return format("%.0f kB", static_cast<double>(b.bytes) / 1000); };
    std::printf("\nBatches of problems of %d digits with answers into files\n", BatchDigits);
    figure("99 problems, outside the pacing waits", format("%.2f s", unpaced.wall), "<= 1 s",
           unpaced.wall <= 1.0,
           "timerAdjust 9 (no pause): " + format("%.0f wake-ups, ", static_cast<double>(unpaced.wakeUps)) +
               format("CPU %.2f s, ", unpaced.cpu) + kB(unpaced));
    const double perPause = static_cast<double>(paced.wakeUps) / pauses;
    figure("wake-ups per paced tenth", format("%.2f", perPause), "<= 2", perPause <= 2,
           std::to_string(o.batch) + " problems paced (timerAdjust " + std::to_string(timer) + "), " +
               std::to_string(pauses) + " pauses: " + format("%.1f s, ", paced.wall) +
               format("%.0f wake-ups, ", static_cast<double>(paced.wakeUps)) +
               format("CPU %.2f s", paced.cpu));
    figure("a paced tenth lasts",
           format("%.1f ms", (paced.wall - unpaced.wall * o.batch / 99) / pauses * 1000), "", true,
           "the paced wall time, less the unpaced batch's share, per pause");
}

Options parse(int argc, char** argv) {
    Options o;
    o.self = std::filesystem::canonical("/proc/self/exe").string();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--seconds")
            o.seconds = std::stod(value());
        else if (a == "--steps")
            o.steps = std::stoi(value());
        else if (a == "--startups")
            o.startups = std::stoi(value());
        else if (a == "--batch")
            o.batch = std::clamp(std::stoi(value()), 1, 99);
        else if (a == "--binary")
            o.binary = std::filesystem::absolute(value()).string();  // the runs start elsewhere
        else if (a == "--poll-floor")
            pollFloor();
        else
            throw std::runtime_error("unknown option " + a);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Options o = parse(argc, argv);
        std::printf("DAXO benchmarks: %s\nmachine: %s; load average %s\n", o.binary.c_str(),
                    machine().c_str(), loadAverage().c_str());
        std::printf("each line: figure, value, target, whether it is met, what to read it against\n");
        Peak peak;

        double calibrationSeconds = 0, calibrationCpu = 0;
        const long timer = calibratedTimer(o, calibrationSeconds, calibrationCpu);
        std::printf("calibration: timerAdjust %ld; start-up with it %.2f s, CPU %.0f %% of a core\n", timer,
                    calibrationSeconds, calibrationCpu * 100);
        std::fflush(stdout);

        startUp(o, timer, peak);
        std::fflush(stdout);

        reportWaiting(o, waiting(o, timer, peak));
        const unsigned long long startWakeUps = gameStartWakeUps(o, peak);
        figure("game start: key, wait for the next second",
               format("%.0f wake-ups", static_cast<double>(startWakeUps)), "<= 3", startWakeUps <= 3,
               "Enter at the main menu to the first cell, timerAdjust 9");
        std::fflush(stdout);

        Echoer cat(catLaunch()), echo(pollFloorLaunch(o));
        const Steps steps = digitSteps(o, timer, o.steps, 0, peak, {&cat, &echo});
        const int slowKeys = std::max(3, static_cast<int>(o.seconds));
        unsigned long long pacedWakeUps = 0;
        Echoer catPaced(catLaunch()), echoPaced(pollFloorLaunch(o));
        const Steps paced = digitSteps(o, timer, slowKeys, 1.0, peak, {&catPaced, &echoPaced}, &pacedWakeUps);
        reportKeys(o, steps, cat.steps, echo.steps, paced, catPaced.wakeUpsPerKey(),
                   echoPaced.wakeUpsPerKey(), pacedWakeUps);
        std::fflush(stdout);

        const GameTallies four = perfectGame(o, ShortGameDigits, timer, peak);
        const GameTallies ten = perfectGame(o, 10, timer, peak);
        const GameTallies long_ = perfectGame(o, GameDigits, timer, peak);
        reportBytes(steps, four, ten, long_);
        std::fflush(stdout);

        const Batch unpaced = sheetBatch(o, 99, 9, peak);
        const Batch paced_ = sheetBatch(o, o.batch, timer, peak);
        reportBatch(o, timer, paced_, unpaced);

        std::printf("\nPeak resident memory\n");
        auto mb = [](long kB) { return format("%.1f MB", static_cast<double>(kB) / 1024); };
        rusage self{};
        getrusage(RUSAGE_SELF, &self);
        figure("largest of every run (ru_maxrss)", mb(peak.maxrssKb), "< 8 MB", peak.maxrssKb < 8 * 1024,
               "the game's own high water (VmHWM) " + mb(peak.highWaterKb) + ", the benchmark's " +
                   mb(self.ru_maxrss));

        std::printf("\nload average at the end %s\n", loadAverage().c_str());
        if (misses.empty())
            std::printf("every target met\n");
        else
            std::printf("\n%zu target(s) missed\n", misses.size());
        return misses.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "daxo_bench: %s\n", e.what());
        return 2;
    }
}
