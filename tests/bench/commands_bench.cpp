// Figures of the commands that run without a terminal, each with its target
// and a reference measured in the same run:
//   daxo --sheets: 999 problems of 29 digits to a PDF, beside the same batch
//   to the text files (no rendering) and the same batch packed 2 to a page;
//   the cost of a PDF page and the memory of 999 pages beside 10, each beside
//   --text of the same run;
//   daxo --history: logs of 1,000, 100,000 and 1,000,000 games and one line
//   of 100 MB of commas summarised (time and peak memory), beside an empty
//   log (the start of the program) and wc -l reading the same file.
//
//   daxo_commands_bench [--binary PATH]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Run {
    double wallSeconds = 0, cpuSeconds = 0;
    long peakKilobytes = 0;
    int exitCode = -1;
};

// The binary with these arguments in `directory`, its output dropped.
Run timed(const std::string& directory, const std::vector<std::string>& argv) {
    auto start = std::chrono::steady_clock::now();
    // What is buffered is written once, not again by the child.
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.peakKilobytes = usage.ru_maxrss;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

std::string scratchDirectory() {
    char path[] = "/tmp/daxo-bench-XXXXXX";
    if (!mkdtemp(path)) throw std::runtime_error("mkdtemp failed");
    return path;
}

int misses = 0;

void line(const char* name, double value, double target, const std::string& reference) {
    bool ok = value < target;
    if (!ok) ++misses;
    char v[32], t[32];
    std::snprintf(v, sizeof v, value < 1 ? "%.3f s" : "%.2f s", value);
    std::snprintf(t, sizeof t, target < 1 ? "< %.1f s" : "< %.0f s", target);
    std::printf("  %-38s %-14s %-9s %-4s %s\n", name, v, t, ok ? "ok" : "MISS", reference.c_str());
}

// A figure in its own unit against its target.
void figure(const char* name, double value, const char* unit, double target, const std::string& reference) {
    bool ok = value < target;
    if (!ok) ++misses;
    char v[32], t[32];
    std::snprintf(v, sizeof v, "%.2f %s", value, unit);
    std::snprintf(t, sizeof t, "< %.2f", target);
    std::printf("  %-36s %-14s %-9s %-4s %s\n", name, v, t, ok ? "ok" : "MISS", reference.c_str());
}

void memoryLine(const char* name, long kilobytes, double targetMegabytes, const std::string& reference) {
    const double megabytes = static_cast<double>(kilobytes) / 1024.0;
    bool ok = megabytes < targetMegabytes;
    if (!ok) ++misses;
    char v[32], t[32];
    std::snprintf(v, sizeof v, "%.1f MB", megabytes);
    std::snprintf(t, sizeof t, "< %.0f MB", targetMegabytes);
    std::printf("  %-38s %-14s %-9s %-4s %s\n", name, v, t, ok ? "ok" : "MISS", reference.c_str());
}

std::string megabytes(long kilobytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
    return text;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

std::string figures(const Run& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s (CPU %.3f s)", r.wallSeconds, r.cpuSeconds);
    return text;
}

void sheetsFigures(const std::string& binary) {
    const std::string dir = scratchDirectory();
    const std::vector<std::string> batch{binary,     "--sheets", "--count", "999",
                                         "--digits", "29",       "--seed",  "7"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> argv = batch;
        argv.insert(argv.end(), extra.begin(), extra.end());
        Run r = timed(dir, argv);
        if (r.exitCode != 0) throw std::runtime_error("daxo --sheets failed");
        return r;
    };
    Run text = with({"--text"});
    Run pdf = with({"--pdf", "sheets.pdf"});
    Run answers = with({"--pdf", "answers.pdf", "--answers"});
    Run packed = with({"--pdf", "packed.pdf", "--per-page", "2"});
    std::printf("\ndaxo --sheets: 999 problems of 29 digits (B4 pages), seed 7\n");
    line("to a PDF, wall time", pdf.wallSeconds, 10,
         "CPU " + seconds(pdf.cpuSeconds) + "; the same batch to --text " + figures(text));
    line("to a PDF with answers (1998 pages)", answers.wallSeconds, 20, "CPU " + seconds(answers.cpuSeconds));
    line("to a PDF, --per-page 2", packed.wallSeconds, 10, "CPU " + seconds(packed.cpuSeconds));
    std::filesystem::remove_all(dir);
}

// A log of `games` lines of 16 digit counts, as the game writes it.
// Pages of 29 digits one to a page: the time a page costs and the memory a
// run holds, beside the same run to --text, which makes the same sheets
// without drawing them.
void pageFigures(const std::string& binary) {
    const std::string dir = scratchDirectory();
    auto run = [&](int count, const std::string& output) {
        std::vector<std::string> argv{binary,     "--sheets", "--count", std::to_string(count),
                                      "--digits", "29",       "--seed",  "7"};
        if (output == "--text")
            argv.push_back(output);
        else
            argv.insert(argv.end(), {"--pdf", output});
        Run r = timed(dir, argv);
        if (r.exitCode != 0) throw std::runtime_error("daxo --sheets failed");
        return r;
    };
    const Run text10 = run(10, "--text"), pdf10 = run(10, "ten.pdf");
    const Run text999 = run(999, "--text"), pdf999 = run(999, "many.pdf");
    std::printf("\ndaxo --sheets: PDF pages of 29 digits (B4), one sheet each, seed 7\n");
    // The first pages carry the start of the program and of the PDF: a page is what the 989 more cost.
    const double perPage = (pdf999.cpuSeconds - pdf10.cpuSeconds) / 989 * 1000;
    figure("a page (CPU, 999 less 10 pages)", perPage, "ms", 1.5,
           "10 pages " + figures(pdf10) + ", --text " + figures(text10) + "; 999 pages " + figures(pdf999) +
               ", --text " + figures(text999));
    const double growth =
        static_cast<double>(pdf999.peakKilobytes) / static_cast<double>(pdf10.peakKilobytes);
    figure("peak memory, 999 pages / 10 pages", growth, "×", 1.3,
           megabytes(pdf999.peakKilobytes) + " / " + megabytes(pdf10.peakKilobytes) + "; --text " +
               megabytes(text999.peakKilobytes) + " / " + megabytes(text10.peakKilobytes));
    std::filesystem::remove_all(dir);
}

void writeLog(const std::string& file, int games) {
    std::ofstream log(file, std::ios::binary);
    log << "date,time,digits,problem,seconds,right,wrong,result\r\n";
    unsigned seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000; };
    for (int i = 0; i < games; ++i) {
        const int digits = 4 + static_cast<int>(next() % 16);
        std::string problem;
        for (int d = 0; d < digits; ++d) problem += static_cast<char>('1' + next() % 9);
        const int day = i * 336 / games, cells = digits * (digits - 1) / 2;
        char line[160];
        if (next() % 10 == 0)
            std::snprintf(line, sizeof line, "2026-%02d-%02d,%02d:%02d:00,%d,%s,,%d,0,stopped\r\n",
                          1 + day / 28, 1 + day % 28, i % 24, i % 60, digits, problem.c_str(), cells / 2);
        else
            std::snprintf(line, sizeof line, "2026-%02d-%02d,%02d:%02d:00,%d,%s,%d,%d,%d,done\r\n",
                          1 + day / 28, 1 + day % 28, i % 24, i % 60, digits, problem.c_str(),
                          2 * cells + static_cast<int>(next() % 60), cells, static_cast<int>(next() % 4));
        log << line;
    }
}

void historyFigures(const std::string& binary) {
    const std::string empty = scratchDirectory();
    Run none = timed(empty, {binary, "--history"});
    if (none.exitCode != 0) throw std::runtime_error("daxo --history failed");
    std::printf("\ndaxo --history: logs of 16 digit counts, beside wc -l of the same file; an empty log %s\n",
                figures(none).c_str());
    struct Size {
        int games;
        double seconds, megabytes;
    };
    for (const Size size : {Size{1000, 0.1, 10}, Size{100000, 0.3, 50}, Size{1000000, 3, 50}}) {
        const std::string dir = scratchDirectory();
        writeLog(dir + "/DAXO_LOG.CSV", size.games);
        Run full = timed(dir, {binary, "--history"});
        Run count = timed(dir, {"/usr/bin/wc", "-l", "DAXO_LOG.CSV"});
        if (full.exitCode != 0) throw std::runtime_error("daxo --history failed");
        const std::string games = std::to_string(size.games) + " lines (" +
                                  std::to_string(std::filesystem::file_size(dir + "/DAXO_LOG.CSV") / 1000) +
                                  " kB)";
        line((games + ", wall time").c_str(), full.wallSeconds, size.seconds,
             "CPU " + seconds(full.cpuSeconds) + "; wc -l " + figures(count));
        memoryLine((games + ", peak memory").c_str(), full.peakKilobytes, size.megabytes,
                   "wc -l " + megabytes(count.peakKilobytes));
        std::filesystem::remove_all(dir);
    }
    // A hostile log: one line of 100 MB of commas.
    const std::string dir = scratchDirectory();
    {
        std::ofstream log(dir + "/DAXO_LOG.CSV", std::ios::binary);
        const std::string commas(1 << 20, ',');
        for (int i = 0; i < 100; ++i) log << commas;
    }
    Run commas = timed(dir, {binary, "--history"});
    Run count = timed(dir, {"/usr/bin/wc", "-l", "DAXO_LOG.CSV"});
    if (commas.exitCode != 0) throw std::runtime_error("daxo --history failed on a line of commas");
    line("one 100 MB line of commas, wall time", commas.wallSeconds, 1, "wc -l " + figures(count));
    memoryLine("one 100 MB line of commas, peak", commas.peakKilobytes, 50,
               "wc -l " + megabytes(count.peakKilobytes));
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(empty);
}

}  // namespace

int main(int argc, char** argv) {
    std::string binary = DAXO_BINARY;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--binary") binary = std::filesystem::absolute(argv[++i]).string();
    try {
        std::printf("DAXO command benchmarks: %s\n", binary.c_str());
        sheetsFigures(binary);
        pageFigures(binary);
        historyFigures(binary);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "daxo_commands_bench: %s\n", e.what());
        return 2;
    }
    std::printf(misses == 0 ? "every target met\n" : "\n%d target(s) missed\n", misses);
    return misses == 0 ? 0 : 1;
}
