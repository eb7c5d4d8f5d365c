#include "commands/history_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/messages.h"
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
      .words = N_("a file ending in .svg, .png or .pdf"),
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
    scanOptions<Request>(r, "daxo --history", Options, args,
                         tr("see daxo --help for the options of --history"),
                         [](Request&, std::string_view) { return false; });
    return r;
}

// Reads the log through reader, a piece at a time; false when it exists but
// cannot be read as a plain file, with what happened in `why`.
bool readLog(BatchHost& host, LogReader& reader, std::string& why) {
    const std::string name(GameLogName);
    why = tr("it is not a plain file");
    switch (host.fileKind(name)) {
        case FileKind::Missing:
            return true;
        case FileKind::Other:
            return false;
        case FileKind::Regular:
            break;
    }
    int handle = host.fileOpen(name, false);
    why = host.fileFault();
    if (handle < 0) return false;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        std::ptrdiff_t n = host.fileRead(handle, buffer.data(), buffer.size());
        if (n < 0) {
            why = host.fileFault();
            host.fileClose(handle, false);
            return false;
        }
        if (n == 0) break;
        reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    host.fileClose(handle, false);
    reader.finish();
    return true;
}

// The last KeptGames finished games of each digit count are drawn.
int writeChart(BatchHost& host, const Request& r, const std::vector<DigitProgress>& progress) {
    std::vector<ChartSeries> series;
    std::size_t games = 0;
    std::string cut;
    for (const DigitProgress& p : progress) {
        if (p.finished.empty()) continue;
        ChartSeries s{p.digits, {}, p.finishedGames - static_cast<int>(p.finished.size()), {}};
        for (const TimedGame& g : p.finished) s.points.push_back({dayNumber(g.date, g.time), g.seconds});
        const std::string digits = std::to_string(p.digits), drawn = std::to_string(s.points.size());
        s.heading =
            s.earlier > 0
                ? say(tr("%s digits, the last %s of %s finished games"),
                      {digits, drawn, std::to_string(p.finishedGames)})
                : say(trn("%s digits, %s finished game", "%s digits, %s finished games", s.points.size()),
                      {digits, drawn});
        games += s.points.size();
        if (s.earlier > 0)
            cut += (cut.empty() ? "" : ", ") +
                   say(tr("%s digits of %s"), {std::to_string(p.digits), std::to_string(p.finishedGames)});
        series.push_back(std::move(s));
    }
    if (series.empty()) {
        std::fprintf(
            stderr, "daxo --history: %s\n",
            say(tr("no finished game in DAXO_LOG.CSV to draw; %s not written"), {r.chartFile}).c_str());
        return 1;
    }
    const PrintModule* module = printModule();
    if (!module) {
        std::fprintf(stderr, "daxo --history: %s\n",
                     tr("the printing module daxo_print.so could not be loaded"));
        return 1;
    }
    ChartWords words;
    words.title = tr("DAXO: the time of each game, in the order played");
    words.medianLine = tr("- - median of the last 10");
    words.seconds = tr("%s s");
    words.summary = tr("best %s, median of the last %s: %s");
    words.best = tr("best %s");
    std::optional<std::string> picture = module->renderProgressChart(series, r.format, words);
    int handle = picture ? host.fileOpen(r.chartFile, true) : -1;
    bool ok = handle >= 0 && host.fileWrite(handle, *picture);
    if (handle >= 0) ok = host.fileClose(handle, true) && ok;
    if (!ok || !host.commit()) {
        host.discard();
        const std::string why = host.failedFile().empty()
                                    ? say(tr("no picture could be made for %s"), {printable(r.chartFile)})
                                    : host.failure();
        std::fprintf(stderr, "daxo --history: %s\n", printable(why).c_str());
        return 1;
    }
    if (!cut.empty())
        std::fprintf(
            stderr, "daxo --history: %s\n",
            say(tr("the last %s games of each digit count drawn (%s)"), {std::to_string(KeptGames), cut})
                .c_str());
    std::fprintf(stderr, "daxo --history: %s\n",
                 say(trn("%s game drawn in %s", "%s games drawn in %s", games),
                     {std::to_string(games), printable(r.chartFile)})
                     .c_str());
    return 0;
}

}  // namespace

std::vector<OptionText> historyOptionTexts() { return textsOf<Request>(Options); }

namespace {

int history(std::span<char* const> args) {
    useReadersLanguage();
    const std::optional<Request> request = parseOptions(parse, args);
    if (!request) return 2;
    BatchHost host;
    host.useWording(ReadersWording);
    setHost(&host);
    ProgressTally tally;
    LogReader reader([&](GameRecord&& game) {
        if (!request->digits || game.digits == *request->digits) tally.add(game);
    });
    std::string why;
    if (!readLog(host, reader, why)) {
        std::fprintf(stderr, "daxo --history: %s\n",
                     say(tr("DAXO_LOG.CSV cannot be read (%s)"), {why}).c_str());
        return 1;
    }
    const int skipped = reader.skipped();
    if (skipped > 0)
        std::fprintf(stderr, "daxo --history: %s\n",
                     say(trn("%s line of DAXO_LOG.CSV could not be read and was left out",
                             "%s lines of DAXO_LOG.CSV could not be read and were left out", skipped),
                         {std::to_string(skipped)})
                         .c_str());
    const std::vector<DigitProgress> progress = tally.progress();
    if (progress.empty() && !request->chartFile.empty()) return writeChart(host, *request, progress);
    if (progress.empty()) {
        if (request->digits)
            std::printf("%s\n", say(tr("No games of %s digits in DAXO_LOG.CSV yet."),
                                    {std::to_string(*request->digits)})
                                    .c_str());
        else
            std::printf("%s\n", tr("No games in DAXO_LOG.CSV yet."));
        return 0;
    }
    if (!request->chartFile.empty()) return writeChart(host, *request, progress);

    std::string out = progressTable(progress, ReadersWording);
    for (const DigitProgress& p : progress) {
        std::string chart = progressChart(p, ReadersWording);
        if (!chart.empty()) out += "\n" + chart;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

// What was printed must have reached the standard output (not a full disk, a closed pipe).
int historyCommand(std::span<char* const> args) {
    const int code = history(args);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
    std::fprintf(stderr, "daxo --history: could not write the standard output (%s)\n", std::strerror(errno));
    return 1;
}

}  // namespace daxo
