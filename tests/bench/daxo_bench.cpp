// Figures of the real binary in a pseudo-terminal of its own, each printed
// with its target: the CPU it uses while it waits, how soon a key's update is
// on the screen, the bytes each update sends against the least it needs, the
// start-up time and peak memory, and a batch of sheets written to files.
// Each figure stands beside the naive form of the host where there is one
// (DAXO_BENCH_NAIVE_POLL, DAXO_BENCH_FULL_REPAINT), measured in the same run.
//
//   daxo_bench [--seconds S] [--steps N] [--startups N] [--batch N] [--binary PATH]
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
    int batch = 99;  // problems of the sheet batch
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

std::string configFile(int digitCount, long timerAdjust, int recordMode = 0) {
    // Header, notice, then the values in file order: digit count, tile display,
    // input mode, record mode, line style, FM beep, mouse, colour mode, timer.
    std::string cfg = "DAXO.CFG\r\nbenchmark\r\n";
    for (long v : {long{digitCount}, 1L, 1L, long{recordMode}, 1L, 0L, 0L, 1L, timerAdjust})
        cfg += std::to_string(v) + "\r\n";
    return cfg;
}

// The host as it plays, and its naive forms: the environment each run starts with.
struct Variant {
    std::vector<std::pair<std::string, std::string>> environment;
};
const Variant Host{};
const Variant NaivePoll{{{"DAXO_BENCH_NAIVE_POLL", "1"}}};
const Variant FullRepaint{{{"DAXO_BENCH_FULL_REPAINT", "1"}}};

Launch launchOf(const Options& o, const Variant& v, std::string config,
                std::vector<std::string> arguments = {}) {
    return Launch{o.binary, std::move(arguments), v.environment, std::move(config)};
}

void expect(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("the game did not get to: " + what);
}

struct Update {
    std::uint64_t bytes = 0;
    std::size_t least = 0;
    double seconds = 0;  // from the key to the read that completed the update
};

// Sends keys and reads until `done`, then until quiet; what the update cost.
Update measure(PtySession& s, std::string_view keys, const std::function<bool(const ScreenModel&)>& done,
               const std::string& what, double quietMs = 2, double timeoutS = 5) {
    const ScreenState before = s.screen().state();
    const std::uint64_t bytes = s.bytesRead(), bells = s.screen().bells();
    Clock::time_point doneAt;
    Clock::time_point sent = s.send(keys);
    expect(s.waitFor(done, timeoutS, quietMs, &doneAt), what);
    return {s.bytesRead() - bytes, leastUpdateBytes(before, s.screen().state(), s.screen().bells() - bells),
            secondsBetween(sent, doneAt)};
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

double cpuShare(PtySession& s, double seconds) {
    double cpu = s.cpuSeconds();
    Clock::time_point from = Clock::now();
    s.pump(seconds);
    return (s.cpuSeconds() - cpu) / secondsBetween(from, Clock::now());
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
            const std::string& naive = "") {
    // Figures without a target are printed for comparison only.
    std::printf("  %-36s %-14s %-9s %-4s %s\n", name.c_str(), value.c_str(), target.c_str(),
                target.empty() ? ""
                : met          ? "ok"
                               : "MISS",
                naive.c_str());
    if (!met) misses.push_back(name);
}

std::string format(const char* pattern, double v) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, v);
    return text;
}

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
    PtySession s(launchOf(o, Host, configFile(GameDigits, 0, 1)));
    startTitle(s);
    startSeconds = secondsBetween(s.started(), Clock::now());
    cpuShare = s.runSeconds() / startSeconds;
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
        PtySession s(launchOf(o, Host, configFile(GameDigits, timer)));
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
    double gameStart = 0, mainMenu = 0, digitMenu = 0, cell = 0, finalPrompt = 0, mouseMenu = 0,
           mouseCell = 0;
};

Waiting waitingCpu(const Options& o, const Variant& v, long timer, Peak& peak) {
    Waiting w;
    {
        PtySession s(launchOf(o, v, configFile(ShortGameDigits, timer)));
        startTitle(s);
        w.mainMenu = cpuShare(s, o.seconds);
        settle(s, "D");
        expect(s.screen().find(13, "問題のけた数は") > 0, "the digit-count menu");
        w.digitMenu = cpuShare(s, o.seconds);
        const std::uint64_t clears = s.screen().clears();
        s.send("\x1b");
        expect(s.waitFor([clears](const ScreenModel& m) { return m.clears() > clears && titleComplete(m); },
                         5, 20),
               "the title after the menu");
        const double cpu = s.runSeconds();
        const Clock::time_point from = Clock::now();
        startGame(s);
        w.gameStart = (s.runSeconds() - cpu) / secondsBetween(from, Clock::now());
        w.cell = cpuShare(s, o.seconds);
        GameTallies ignored;
        playPerfectGame(s, ShortGameDigits, ignored);
        w.finalPrompt = cpuShare(s, o.seconds);
        s.send("\r");
        startTitle(s);
        endRun(s, "the waits", peak);
    }
    {
        PtySession s(launchOf(o, v, configFile(ShortGameDigits, timer), {"/M"}));
        startTitle(s);
        expect(s.screen().modeSet(1002) && s.screen().modeSet(1006), "mouse reporting");
        w.mouseMenu = cpuShare(s, o.seconds);
        startGame(s);
        w.mouseCell = cpuShare(s, o.seconds);
        s.send("\x1b");  // stops the game
        expect(s.waitFor([](const ScreenModel& m) { return m.find(24, "マウス左クリック") > 0; }, 5, 50),
               "the final prompt");
        s.send("\r");
        startTitle(s);
        endRun(s, "the mouse waits", peak);
    }
    return w;
}

void reportWaiting(const Options& o, const Waiting& host, const Waiting& naive) {
    std::printf(
        "\nCPU while waiting (user + system time of the program, share of one core over %.0f s each;\n"
        "ticks of 10 ms, so to within %.2f %%)\n",
        o.seconds, 0.01 / o.seconds * 100);
    auto row = [](const char* name, double h, double n) {
        figure(name, format("%.2f %%", h * 100), "< 1 %", h < 0.01, format("naive poll %.1f %%", n * 100));
    };
    row("main menu", host.mainMenu, naive.mainMenu);
    row("digit-count menu (D)", host.digitMenu, naive.digitMenu);
    row("a cell of a game", host.cell, naive.cell);
    row("final prompt of a game", host.finalPrompt, naive.finalPrompt);
    row("main menu, mouse on (/M)", host.mouseMenu, naive.mouseMenu);
    row("a cell of a game, mouse on", host.mouseCell, naive.mouseCell);
    // Counted in unitWaits and clock readings, a millisecond each, and too short for
    // ticks (measured by the scheduler): no target of its own.
    figure("game start (signal, next second)", format("%.2f %%", host.gameStart * 100), "", true,
           format("naive poll %.1f %%", naive.gameStart * 100));
}

struct Steps {
    std::vector<double> latency;
    Tally bytes;
};

// Digit steps (cursor right) in the first cell of a 19-digit game.
Steps digitSteps(const Options& o, const Variant& v, long timer, Peak& peak) {
    Steps steps;
    PtySession s(launchOf(o, v, configFile(GameDigits, timer)));
    startTitle(s);
    startGame(s);
    const int column = questionColumn(s.screen());
    for (int i = 1; i <= o.steps; ++i) {
        Update u = measure(
            s, CursorRight,
            [column, i](const ScreenModel& m) { return parked(m) && showsDigit(m, column, i % 10); },
            "a digit step");
        steps.latency.push_back(u.seconds);
        steps.bytes.add(u);
    }
    s.send("\x1b");
    expect(s.waitFor([](const ScreenModel& m) { return m.find(24, "[実行]をおして") > 0; }, 5, 50),
           "the final prompt");
    s.send("\r");
    startTitle(s);
    endRun(s, "the digit steps", peak);
    return steps;
}

GameTallies perfectGame(const Options& o, const Variant& v, long timer, Peak& peak) {
    GameTallies t;
    PtySession s(launchOf(o, v, configFile(GameDigits, timer)));
    startTitle(s);
    t.start.add(startGame(s));
    playPerfectGame(s, GameDigits, t);
    s.send("\r");
    startTitle(s);
    endRun(s, "a perfect game", peak);
    return t;
}

void reportScreen(const Options& o, const Steps& host, const Steps& naivePoll, const Steps& fullRepaint,
                  const GameTallies& game, const GameTallies& repainted) {
    std::printf(
        "\nKey to screen: cursor right in a cell, key written to the last byte of its update read (%d "
        "steps)\n",
        o.steps);
    const double median = percentile(host.latency, 0.5), p99 = percentile(host.latency, 0.99);
    figure("latency, median", format("%.3f ms", median * 1000), "", true,
           "naive poll " + format("%.3f ms", percentile(naivePoll.latency, 0.5) * 1000) + ", full repaint " +
               format("%.3f ms", percentile(fullRepaint.latency, 0.5) * 1000));
    figure("latency, 99th percentile", format("%.3f ms", p99 * 1000), "< 2 ms", p99 < 0.002,
           "naive poll " + format("%.3f ms", percentile(naivePoll.latency, 0.99) * 1000) + ", full repaint " +
               format("%.3f ms", percentile(fullRepaint.latency, 0.99) * 1000));

    std::printf("\nBytes to the terminal per update against the least it needs (a 19-digit game)\n");
    auto row = [](const char* name, const Tally& h, const Tally& full) {
        auto per = [](const Tally& t) {
            return format("%.1f", t.updates ? static_cast<double>(t.bytes) / t.updates : 0) + " B / " +
                   format("%.1f", t.updates ? static_cast<double>(t.least) / t.updates : 0) + " B";
        };
        figure(name, format("%.2f ×", h.ratio()), "<= 1.5 ×", h.ratio() <= 1.5,
               per(h) + "; full repaint " + format("%.1f ×", full.ratio()) + " (" + per(full) + ")");
    };
    row("digit step", host.bytes, fullRepaint.bytes);
    row("committed digit", game.commit, repainted.commit);
    row("row end, two-line scroll", game.scroll, repainted.scroll);
    row("start of the game", game.start, repainted.start);
    row("goal and result screen", game.end, repainted.end);
    row("whole perfect game", game.whole(), repainted.whole());
}

struct Batch {
    double wall = 0, cpu = 0;
    std::uint64_t bytes = 0;
};

// From the main menu through TAB, " 問題をﾌｧｲﾙ " and the problem-creation menu
// to a batch of 29-digit sheets with answers, timed from the confirming key
// to the print/file menu shown again.
Batch sheetBatch(const Options& o, const Variant& v, long timer, Peak& peak) {
    PtySession s(launchOf(o, v, configFile(GameDigits, timer)));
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
    for (int i = 99; i >= o.batch; --i) settle(s, CursorLeft);  // 1 wraps to 99
    expect(s.screen().find(16, fullWidthNumber(o.batch)) > 0, "the problem count");
    for (int i = 0; i < 4; ++i) settle(s, CursorDown);
    settle(s, CursorRight);
    expect(s.screen().find(20, "する") > 0, "answers on");
    settle(s, "\r", 50);
    expect(s.screen().find(15, "問題のファイル作成") > 0, "the confirmation");

    const std::uint64_t clears = s.screen().clears(), bytes = s.bytesRead();
    const double cpu = s.cpuSeconds();
    Clock::time_point done;
    Clock::time_point sent = s.send("\r");
    const double expected = o.batch * 2.0 * (BatchDigits - 4) * 0.1;
    expect(s.waitFor(
               [clears](const ScreenModel& m) {
                   return m.clears() > clears && m.find(15, "画面で確認") > 0 && m.find(23, "問題の数列") > 0;
               },
               expected * 3 + 60, 0, &done),
           "the end of the batch");
    Batch b{secondsBetween(sent, done), s.cpuSeconds() - cpu, s.bytesRead() - bytes};
    for (const char* name : {"/DAXO_Q.TXT", "/DAXO_A.TXT"}) {
        std::ifstream file(s.directory() + name, std::ios::binary);
        auto lines = std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n');
        expect(lines == static_cast<long>(o.batch) * SheetLines, std::string("every sheet in ") + (name + 1));
    }
    s.waitFor([](const ScreenModel&) { return true; }, 5, 20);
    s.send("\x1b");  // leaves the print/file menu
    startTitle(s);
    endRun(s, "the batch", peak);
    return b;
}

void reportBatch(const Options& o, long timer, const Batch& paced, const Batch& unpaced,
                 const Batch& repainted) {
    const int pauses = o.batch * 2 * (BatchDigits - 4);
    auto kB = [](const Batch& b) { return format("%.0f kB", static_cast<double>(b.bytes) / 1000); };
    std::printf(
        "\nA batch of %d problems of %d digits with answers into files (%d sheets, %d pauses of a tenth)\n",
        o.batch, BatchDigits, 2 * o.batch, pauses);
    figure("wall time, paced (timerAdjust " + std::to_string(timer) + ")", format("%.1f s", paced.wall), "",
           true,
           format("pauses alone %.1f s; ", pauses * 0.1) + format("CPU %.2f s, ", paced.cpu) + kB(paced));
    figure("time outside the pacing waits", format("%.2f s", unpaced.wall), "", true,
           "timerAdjust 9 (no pause): " + format("CPU %.2f s, ", unpaced.cpu) + kB(unpaced) +
               "; full repaint " + format("%.2f s, ", repainted.wall) + kB(repainted));
    figure("time in the pacing waits", format("%.1f s", paced.wall - unpaced.wall), "", true,
           format("%.1f ms a pause", (paced.wall - unpaced.wall) / pauses * 1000));
}

Options parse(int argc, char** argv) {
    Options o;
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
        std::printf("each line: figure, value, target, whether it is met, the naive forms in the same run\n");
        Peak peak;

        double calibrationSeconds = 0, calibrationCpu = 0;
        const long timer = calibratedTimer(o, calibrationSeconds, calibrationCpu);
        std::printf("calibration: timerAdjust %ld; start-up with it %.2f s, CPU %.0f %% of a core\n", timer,
                    calibrationSeconds, calibrationCpu * 100);
        std::fflush(stdout);

        startUp(o, timer, peak);
        std::fflush(stdout);

        Waiting host = waitingCpu(o, Host, timer, peak);
        Waiting naive = waitingCpu(o, NaivePoll, timer, peak);
        reportWaiting(o, host, naive);
        std::fflush(stdout);

        Steps steps = digitSteps(o, Host, timer, peak);
        Steps naiveSteps = digitSteps(o, NaivePoll, timer, peak);
        Steps repaintedSteps = digitSteps(o, FullRepaint, timer, peak);
        GameTallies game = perfectGame(o, Host, timer, peak);
        GameTallies repaintedGame = perfectGame(o, FullRepaint, timer, peak);
        reportScreen(o, steps, naiveSteps, repaintedSteps, game, repaintedGame);
        std::fflush(stdout);

        Batch unpaced = sheetBatch(o, Host, 9, peak);
        Batch repainted = sheetBatch(o, FullRepaint, 9, peak);
        Batch paced = sheetBatch(o, Host, timer, peak);
        reportBatch(o, timer, paced, unpaced, repainted);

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
