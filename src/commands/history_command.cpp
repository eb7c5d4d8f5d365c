#include "commands/history_command.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/options.h"
#include "commands/program_options.h"
#include "host/batch/batch_host.h"
#include "host/print/print_module.h"
#include "platform/files.h"
#include "record/csv.h"
#include "record/facts.h"
#include "record/game_log.h"
#include "record/history.h"
#include "record/log_set.h"

namespace daxo {

namespace {

struct Request {
    std::optional<int> digits;
    std::string chartFile;
    ChartFormat format = ChartFormat::Svg;
    bool facts = false, csv = false, players = false;
    std::optional<std::string> since, player;
    std::vector<std::string> logs;
};

const Option<Request> Options[] = {
    {{.name = "--digits", .value = "D", .lo = 4, .hi = 29, .help = "one digit count only, {}"},
     [](Request& r, const Given& g) { r.digits = g.number; }},
    {{.name = "--chart",
      .value = "FILE",
      .words = "a file ending in .svg, .png or .pdf",
      .help = "the times, or the map, as a picture: FILE.svg, .png or .pdf"},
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
    {{.name = "--facts", .help = "the map of the hundred sums, the ten slowest under it"},
     [](Request& r, const Given&) { r.facts = true; }},
    {{.name = "--csv", .help = "with --facts: a CSV line a sum for a spreadsheet"},
     [](Request& r, const Given&) { r.csv = true; }},
    {{.name = "--since",
      .value = "DATE",
      .words = "a date YYYY-MM-DD",
      .help = "only games played on DATE (YYYY-MM-DD) or later"},
     [](Request& r, const Given& g) {
         if (!isLogDate(g.text)) throw NotTaken{};
         r.since = std::string(g.text);
     }},
    {playerOptionText("one player's games only"),
     [](Request& r, const Given& g) { r.player = playerNameGiven(g); }},
    {{.name = "--players", .help = "a line a player: games, best times, last day, slowest sums"},
     [](Request& r, const Given&) { r.players = true; }},
    {{.name = "--log",
      .value = "FILE",
      .words = "a file name",
      .help = "a game or cell log to read (repeatable; else those here)",
      .repeatable = true},
     [](Request& r, const Given& g) {
         if (g.text.empty()) throw NotTaken{};
         r.logs.emplace_back(g.text);
     }},
};

[[noreturn]] void conflict(const std::string& text) { throw BadOption{"daxo --history: " + text}; }

Request parse(std::span<char* const> args) {
    Request r;
    scanOptions<Request>(r, "daxo --history", Options, args, "see daxo --help for the options of --history",
                         [](Request&, std::string_view) { return false; });
    if (r.csv && !r.facts) conflict("--csv goes with --facts only");
    if (r.csv && !r.chartFile.empty()) conflict("--csv and --chart exclude each other");
    if (r.players && (r.facts || !r.chartFile.empty() || r.digits))
        conflict("--players goes with --since, --player and --log only");
    if (r.facts && r.digits) conflict("--facts and --digits exclude each other");
    return r;
}

int noModule() {
    std::fprintf(stderr, "daxo --history: the printing module daxo_print.so could not be loaded\n");
    return 1;
}

int writePicture(BatchHost& host, const Request& r, const std::optional<std::string>& picture,
                 const std::string& what) {
    int handle = picture ? host.fileOpen(r.chartFile, true) : -1;
    bool ok = handle >= 0 && host.fileWrite(handle, *picture);
    if (handle >= 0) ok = host.fileClose(handle, true) && ok;
    if (!ok || !host.commit()) {
        host.discard();
        std::fprintf(stderr, "daxo --history: could not write %s\n", r.chartFile.c_str());
        return 1;
    }
    std::fprintf(stderr, "daxo --history: %s drawn in %s\n", what.c_str(), r.chartFile.c_str());
    return 0;
}

int writeChart(BatchHost& host, const Request& r, const std::vector<DigitProgress>& progress) {
    std::vector<ChartSeries> series;
    std::size_t games = 0;
    for (const DigitProgress& p : progress) {
        ChartSeries s{p.digits, {}};
        for (const TimedGame& g : p.finished) s.points.push_back({dayNumber(g.date, g.time), g.seconds});
        games += s.points.size();
        if (!s.points.empty()) series.push_back(std::move(s));
    }
    const PrintModule* module = printModule();
    if (!module) return noModule();
    return writePicture(host, r, module->renderProgressChart(series, r.format),
                        std::to_string(games) + " games");
}

// The map of the sums as a heat map.
int writeFactsChart(BatchHost& host, const Request& r, const FactMap& map, std::size_t answers) {
    const PrintModule* module = printModule();
    if (!module) return noModule();
    const Bands bands = bandsOf(map);
    FactChart chart;
    for (const SumFacts& s : map.sums)
        chart.cells.push_back({s.answers, s.medianMs(), s.oftenRetried(), static_cast<int>(bands.of(s))});
    chart.title = "DAXO: seconds to the first answer of each sum" + (r.player ? " (" + *r.player + ")" : "");
    for (int sum : slowestSums(map, 10))
        chart.slowest.push_back(sumLine(sum, map.sums[static_cast<std::size_t>(sum)]));
    return writePicture(host, r, module->renderFactsChart(chart, r.format),
                        std::to_string(answers) + " answers");
}

// Reads the files of --log, or DAXO_LOG.CSV and DAXO_CELLS.CSV here; false once
// one that cannot be read is said on standard error.
bool readLogs(BatchHost& host, const Request& r, LogSet& logs) {
    struct File {
        std::string name;
        std::optional<LogKind> kind;
    };
    std::vector<File> files;
    for (const std::string& name : r.logs) files.push_back({name, std::nullopt});
    if (files.empty())
        files = {{std::string(GameLogName), LogKind::Games}, {std::string(CellLogName), LogKind::Cells}};
    for (const File& f : files) {
        const bool missing = !f.kind && host.fileKind(f.name) == FileKind::Missing;
        const std::optional<std::string> text = missing ? std::nullopt : readWholeLog(f.name);
        if (!text) {
            std::fprintf(stderr, "daxo --history: %s cannot be read (%s)\n", f.name.c_str(),
                         missing ? "there is no such file" : "it is not a plain file");
            return false;
        }
        const AddedLog added = addLog(logs, *text, f.kind);
        if (added.skipped > 0)
            std::fprintf(stderr, "daxo --history: %d line%s of %s could not be read and %s left out\n",
                         added.skipped, added.skipped == 1 ? "" : "s", f.name.c_str(),
                         added.skipped == 1 ? "was" : "were");
    }
    return true;
}

}  // namespace

std::vector<OptionText> historyOptionTexts() { return textsOf<Request>(Options); }

int historyCommand(std::span<char* const> args) {
    const std::optional<Request> request = parseOptions(parse, args);
    if (!request) return 2;
    BatchHost host;
    setHost(&host);
    LogSet logs;
    if (!readLogs(host, *request, logs)) return 1;
    putInDateOrder(logs);
    narrow(logs, request->player, request->since);
    const std::string where = request->logs.empty() ? std::string(GameLogName) : std::string("the logs");
    if (request->players) {
        const std::string table = playersTable(logs);
        if (table.empty()) std::printf("No games in %s yet.\n", where.c_str());
        std::fwrite(table.data(), 1, table.size(), stdout);
        return 0;
    }
    if (request->facts) {
        if (logs.cells.cells.empty()) {
            std::printf("No answered cells in %s yet.\n",
                        request->logs.empty() ? std::string(CellLogName).c_str() : "the logs");
            return 0;
        }
        const FactMap map = factsOf(logs.cells.cells);
        if (!request->chartFile.empty()) return writeFactsChart(host, *request, map, logs.cells.cells.size());
        const char* noColour = std::getenv("NO_COLOR");
        const std::string out =
            request->csv ? factsCsv(map) : factsMapText(map, isatty(1) == 1 && (!noColour || !*noColour));
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    std::vector<DigitProgress> progress = progressOf(logs.games);
    if (request->digits)
        std::erase_if(progress, [&](const DigitProgress& p) { return p.digits != *request->digits; });
    if (progress.empty()) {
        if (request->digits)
            std::printf("No games of %d digits in %s yet.\n", *request->digits, where.c_str());
        else
            std::printf("No games in %s yet.\n", where.c_str());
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
