#include "commands/history_command.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/options.h"
#include "host/batch/batch_host.h"
#include "host/print/print_module.h"
#include "record/game_log.h"
#include "record/history.h"

namespace daxo {

namespace {

struct Request {
    std::optional<int> digits;
    std::string chartFile;
    ChartFormat format = ChartFormat::Svg;
};

const Option<Request> Options[] = {
    {{.name = "--digits", .value = "D", .lo = 4, .hi = 29, .help = "one digit count only, {}"},
     [](Request& r, const Given& g) { r.digits = g.number; }},
    {{.name = "--chart",
      .value = "FILE",
      .words = "a file ending in .svg, .png or .pdf",
      .help = "the times as a picture: FILE ending in .svg, .png or .pdf"},
     [](Request& r, const Given& g) {
         r.chartFile = g.text;
         const std::string name = lowerCase(r.chartFile);
         if (name.ends_with(".svg"))
             r.format = ChartFormat::Svg;
         else if (name.ends_with(".png"))
             r.format = ChartFormat::Png;
         else if (name.ends_with(".pdf"))
             r.format = ChartFormat::Pdf;
         else
             throw NotTaken{};
     }},
};

Request parse(std::span<char* const> args) {
    Request r;
    scanOptions<Request>(r, "daxo --history", Options, args, "see daxo --help for the options of --history",
                         [](Request&, std::string_view) { return false; });
    return r;
}

// The log's text; nothing when it exists but cannot be read as a plain file.
std::optional<std::string> readLog(BatchHost& host) {
    const std::string name(GameLogName);
    switch (host.fileKind(name)) {
        case FileKind::Missing:
            return std::string();
        case FileKind::Other:
            return std::nullopt;
        case FileKind::Regular:
            break;
    }
    int handle = host.fileOpen(name, false);
    if (handle < 0) return std::nullopt;
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        std::ptrdiff_t n = host.fileRead(handle, buffer, sizeof buffer);
        if (n < 0) {
            host.fileClose(handle, false);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    host.fileClose(handle, false);
    return text;
}

// A chart with more games than this draws the last of each digit count.
constexpr std::size_t MostChartedGames = 200;

int writeChart(BatchHost& host, const Request& r, const std::vector<DigitProgress>& progress) {
    std::vector<ChartSeries> series;
    std::size_t games = 0;
    std::string cut;
    for (const DigitProgress& p : progress) {
        if (p.finished.empty()) continue;
        const std::size_t drawn = std::min(p.finished.size(), MostChartedGames);
        ChartSeries s{p.digits, {}, static_cast<int>(p.finished.size() - drawn)};
        for (auto g = p.finished.end() - static_cast<std::ptrdiff_t>(drawn); g != p.finished.end(); ++g)
            s.points.push_back({dayNumber(g->date, g->time), g->seconds});
        games += drawn;
        if (s.earlier > 0)
            cut += (cut.empty() ? "" : ", ") + std::to_string(p.digits) + " digits of " +
                   std::to_string(p.finished.size());
        series.push_back(std::move(s));
    }
    if (series.empty()) {
        std::fprintf(stderr, "daxo --history: no finished game in DAXO_LOG.CSV to draw; %s not written\n",
                     r.chartFile.c_str());
        return 1;
    }
    const PrintModule* module = printModule();
    if (!module) {
        std::fprintf(stderr, "daxo --history: the printing module daxo_print.so could not be loaded\n");
        return 1;
    }
    std::optional<std::string> picture = module->renderProgressChart(series, r.format);
    int handle = picture ? host.fileOpen(r.chartFile, true) : -1;
    bool ok = handle >= 0 && host.fileWrite(handle, *picture);
    if (handle >= 0) ok = host.fileClose(handle, true) && ok;
    if (!ok || !host.commit()) {
        host.discard();
        const std::string why =
            host.failedFile().empty() ? "no picture could be made for " + r.chartFile : host.failure();
        std::fprintf(stderr, "daxo --history: %s\n", why.c_str());
        return 1;
    }
    if (!cut.empty())
        std::fprintf(stderr, "daxo --history: the last %zu games of each digit count drawn (%s)\n",
                     MostChartedGames, cut.c_str());
    std::fprintf(stderr, "daxo --history: %zu games drawn in %s\n", games, r.chartFile.c_str());
    return 0;
}

}  // namespace

std::vector<OptionText> historyOptionTexts() { return textsOf<Request>(Options); }

int historyCommand(std::span<char* const> args) {
    const std::optional<Request> request = parseOptions(parse, args);
    if (!request) return 2;
    BatchHost host;
    setHost(&host);
    std::optional<std::string> text = readLog(host);
    if (!text) {
        std::fprintf(stderr, "daxo --history: DAXO_LOG.CSV cannot be read (it is not a plain file)\n");
        return 1;
    }
    GameLog log = parseLog(*text);
    if (log.skipped > 0)
        std::fprintf(stderr, "daxo --history: %d line%s of DAXO_LOG.CSV could not be read and %s left out\n",
                     log.skipped, log.skipped == 1 ? "" : "s", log.skipped == 1 ? "was" : "were");
    std::vector<DigitProgress> progress = progressOf(log);
    if (request->digits)
        std::erase_if(progress, [&](const DigitProgress& p) { return p.digits != *request->digits; });
    if (progress.empty() && !request->chartFile.empty()) return writeChart(host, *request, progress);
    if (progress.empty()) {
        if (request->digits)
            std::printf("No games of %d digits in DAXO_LOG.CSV yet.\n", *request->digits);
        else
            std::printf("No games in DAXO_LOG.CSV yet.\n");
        return 0;
    }
    if (!request->chartFile.empty()) return writeChart(host, *request, progress);

    std::string out = progressTable(progress);
    for (const DigitProgress& p : progress) {
        std::string chart = progressChart(p);
        if (!chart.empty()) out += "\n" + chart;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace daxo
