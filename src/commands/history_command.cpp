/*
 * Answers the history request in three steps: parse turns the words into a Request, readLogs
 * streams the log files through the player and date filters, and history hands what is left to one
 * of the outputs. Games go to a ProgressTally or, for --players, to a LogSet; answered cells are
 * gathered in a vector. Text goes to standard output, while pictures are rendered by the print
 * module and written through the BatchHost, which commits or discards them. Messages on failure go
 * to standard error, and the exit code is passed up to historyCommand, which has the last word on
 * it.
 */
#include "commands/history_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/messages.h"
#include "commands/options.h"
#include "commands/program_options.h"
#include "host/batch/batch_host.h"
#include "host/print/print_module.h"
#include "record/csv.h"
#include "record/facts.h"
#include "record/game_log.h"
#include "record/history.h"
#include "record/log_set.h"

namespace daxo {

namespace {

// What the command line asked for. An unset digits, since or player means no filter, an empty
// chartFile means no picture, and empty logs mean the two default files in the current folder.
struct Request {
    std::optional<int> digits;
    std::string chartFile;
    ChartFormat format = ChartFormat::Svg;
    bool facts = false, csv = false, players = false;
    std::optional<std::string> since, player;
    std::vector<std::string> logs;
};

// Each row joins the text used for help and error messages to the function that stores the value.
// Only --digits has a lo and hi range, so it alone reads g.number; the other options with a value
// work from its text.
const Option<Request> Options[] = {
    {{.name = "--digits", .value = "D", .lo = 4, .hi = 29, .help = "one digit count only, {}"},
     [](Request& r, const Given& g) { r.digits = g.number; }},
    {{.name = "--chart",
      .value = "FILE",
      .words = N_("a file ending in .svg, .png or .pdf"),
      .help = "the times, or the map, as a picture: FILE.svg, .png or .pdf"},
     [](Request& r, const Given& g) {
         r.chartFile = g.text;
         // Lowered for the comparison only: Times.PDF is accepted as a PDF, and the file keeps the
         // name as it was typed.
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
      .words = N_("a date YYYY-MM-DD"),
      .help = "only games played on DATE (YYYY-MM-DD) or later"},
     [](Request& r, const Given& g) {
         // The form must be checked here because kept compares dates as plain text.
         if (!isLogDate(g.text)) throw NotTaken{};
         r.since = std::string(g.text);
     }},
    {playerOptionText("one player's games only"),
     [](Request& r, const Given& g) { r.player = playerNameGiven(g); }},
    {{.name = "--players", .help = "a line a player: games, best times, last day, slowest sums"},
     [](Request& r, const Given&) { r.players = true; }},
    {{.name = "--log",
      .value = "FILE",
      .words = N_("a file name"),
      .help = "a game or cell log to read (repeatable; else those here)",
      .repeatable = true},
     [](Request& r, const Given& g) {
         if (g.text.empty()) throw NotTaken{};
         r.logs.emplace_back(g.text);
     }},
};

// Callers mark the text with N_ so that it reaches the catalogue; the translation itself is looked
// up here, when the error is raised.
[[noreturn]] void conflict(const char* text) { throw BadOption{"daxo --history: " + std::string(tr(text))}; }

Request parse(std::span<char* const> args) {
    Request r;
    scanOptions<Request>(r, "daxo --history", Options, args,
                         tr("see daxo --help for the options of --history"),
                         [](Request&, std::string_view) { return false; });
    // The combinations are checked after the whole line is scanned, so the order of the options
    // does not matter. --players with --csv needs no check of its own: without --facts it fails
    // here, and with --facts it fails at the --players check.
    if (r.csv && !r.facts) conflict(N_("--csv goes with --facts only"));
    if (r.csv && !r.chartFile.empty()) conflict(N_("--csv and --chart exclude each other"));
    if (r.players && (r.facts || !r.chartFile.empty() || r.digits))
        conflict(N_("--players goes with --since, --player and --log only"));
    if (r.facts && r.digits) conflict(N_("--facts and --digits exclude each other"));
    return r;
}

// Reads a file a piece at a time, each piece to feed; false when it exists
// but cannot be read as a plain file (or, when it must exist, is missing),
// with what happened in `why`.
template <class Feed>
bool readPieces(BatchHost& host, const std::string& name, bool mustExist, Feed feed, std::string& why) {
    // Preset for the FileKind::Other case; the other ways to fail put their own reason over it.
    // After a success the content of why means nothing.
    why = tr("it is not a plain file");
    switch (host.fileKind(name)) {
        case FileKind::Missing:
            why = tr("there is no such file");
            // A default log that is missing counts as read and empty, so a first run can say that
            // there are no games yet. A file named with --log must exist.
            return !mustExist;
        case FileKind::Other:
            return false;
        case FileKind::Regular:
            break;
    }
    int handle = host.fileOpen(name, false);
    why = host.fileFault();
    if (handle < 0) return false;
    // Pieces of 64 KiB, cut without regard to line ends, so feed must cope with a line split over
    // two calls. The view it gets points into this buffer and is overwritten by the next read.
    std::vector<char> buffer(1 << 16);
    for (;;) {
        std::ptrdiff_t n = host.fileRead(handle, buffer.data(), buffer.size());
        if (n < 0) {
            why = host.fileFault();
            host.fileClose(handle, false);
            return false;
        }
        if (n == 0) break;
        feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    host.fileClose(handle, false);
    return true;
}

// What the logs hold of the request: the games through take, the cells kept.
struct Gathered {
    std::vector<CellRecord> cells;
};

bool kept(const Request& r, const std::string& player, const std::string& date) {
    // Comparing the dates as text gives their order in time because YYYY-MM-DD has fixed widths
    // with the largest unit first; month 09 sorts before month 10. The day given with --since is
    // itself included.
    return (!r.player || player == *r.player) && (!r.since || date >= *r.since);
}

void sayLeftOut(int skipped, const std::string& name) {
    if (skipped <= 0) return;
    // n selects the singular or plural form, while the number shown is passed separately as text.
    const auto n = static_cast<unsigned long>(skipped);
    const std::string text = name == GameLogName
                                 ? say(trn("%s line of DAXO_LOG.CSV could not be read and was left out",
                                           "%s lines of DAXO_LOG.CSV could not be read and were left out", n),
                                       {std::to_string(skipped)})
                                 : say(trn("%s: %s line could not be read and was left out",
                                           "%s: %s lines could not be read and were left out", n),
                                       {name, std::to_string(skipped)});
    std::fprintf(stderr, "daxo --history: %s\n", text.c_str());
}

// Reads the files of --log, or DAXO_LOG.CSV and DAXO_CELLS.CSV here, each game
// to take; false once one that cannot be read is said on standard error.
bool readLogs(BatchHost& host, const Request& r, const std::function<void(GameRecord&&)>& take,
              Gathered& gathered) {
    struct File {
        std::string name;
        // An empty kind also marks a file as given by the user, which makes its absence an error
        // below.
        std::optional<LogKind> kind;  // none: told by its first line
    };
    std::vector<File> files;
    for (const std::string& name : r.logs) files.push_back({name, std::nullopt});
    // Here: the game log, and the cell log when what is asked needs it.
    if (files.empty()) {
        // --facts reads the cell log only, --players reads both, and the rest need the games only.
        // With --log these defaults are not added, and each file's kind is found from its content.
        if (!r.facts) files.push_back({std::string(GameLogName), LogKind::Games});
        if (r.facts || r.players) files.push_back({std::string(CellLogName), LogKind::Cells});
    }
    for (const File& f : files) {
        const bool given = !f.kind;
        std::optional<LogKind> kind = f.kind;
        std::string cellText;
        // A new reader for each file, so that neither an unfinished last line nor the count of
        // skipped lines carries over into the next one.
        LogReader reader([&](GameRecord&& game) {
            if (kept(r, game.player, game.date)) take(std::move(game));
        });
        std::string why;
        const bool read = readPieces(
            host, f.name, given,
            [&](std::string_view piece) {
                // Decided once, on the first piece, and kept for the rest of the file. ends_with
                // lets a byte order mark stand before the header, and a cell log without a header
                // is known by its first line parsing as a cell. Anything else is taken as a game
                // log.
                if (!kind) {
                    const std::string_view first = piece.substr(0, piece.find_first_of("\r\n"));
                    kind = first.ends_with(CellLogHeader) || parseCellLine(first) ? LogKind::Cells
                                                                                  : LogKind::Games;
                }
                // Cell logs are collected whole because parseCellLog takes the full text; games
                // are passed on while the file is being read.
                if (*kind == LogKind::Cells)
                    cellText += piece;
                else
                    reader.feed(piece);
            },
            why);
        // One unreadable file ends the command with code 1, even if others were read before it, so
        // no result is shown from only part of the logs.
        if (!read) {
            std::fprintf(stderr, "daxo --history: %s\n",
                         (f.name == GameLogName ? say(tr("DAXO_LOG.CSV cannot be read (%s)"), {why})
                                                : say(tr("%s cannot be read (%s)"), {printable(f.name), why}))
                             .c_str());
            return false;
        }
        // A given file that is empty delivers no piece and leaves kind unset; it then takes the
        // game branch and adds nothing.
        if (kind == LogKind::Cells) {
            CellLog cells = parseCellLog(cellText);
            for (CellRecord& c : cells.cells)
                if (kept(r, c.player, c.date)) gathered.cells.push_back(std::move(c));
            sayLeftOut(cells.skipped, f.name);
        } else {
            reader.finish();
            sayLeftOut(reader.skipped(), f.name);
        }
    }
    return true;
}

int noModule() {
    std::fprintf(stderr, "daxo --history: %s\n", tr("the printing module daxo_print.so could not be loaded"));
    return 1;
}

// Writes the picture to the chart's file, then says each line of `drawn`.
int writePicture(BatchHost& host, const Request& r, const std::optional<std::string>& picture,
                 const std::vector<std::string>& drawn) {
    // Without a picture no file is opened, and the handle of -1 leads to the failure branch below.
    int handle = picture ? host.fileOpen(r.chartFile, true) : -1;
    bool ok = handle >= 0 && host.fileWrite(handle, *picture);
    // fileClose stands before && so that the handle is closed even after a failed write; a failed
    // close also makes the result a failure.
    if (handle >= 0) ok = host.fileClose(handle, true) && ok;
    // commit runs only when writing and closing both succeeded. If any step fails, discard is
    // called before the reason is put together.
    if (!ok || !host.commit()) {
        host.discard();
        // With no failed file on record, the trouble was in making the picture and not in writing
        // it, so the message names the chart instead.
        const std::string why = host.failedFile().empty()
                                    ? say(tr("no picture could be made for %s"), {r.chartFile})
                                    : host.failure();
        std::fprintf(stderr, "daxo --history: %s\n", printable(why).c_str());
        return 1;
    }
    // Said only now, since these lines claim that the picture has been drawn.
    for (const std::string& line : drawn)
        std::fprintf(stderr, "daxo --history: %s\n", printable(line).c_str());
    return 0;
}

// The last KeptGames finished games of each digit count are drawn.
int writeChart(BatchHost& host, const Request& r, const std::vector<DigitProgress>& progress) {
    std::vector<ChartSeries> series;
    std::size_t games = 0;
    std::string cut;
    for (const DigitProgress& p : progress) {
        if (p.finished.empty()) continue;
        // The third value is how many older finished games are not drawn: with 120 finished and
        // 100 kept it is 20, and the heading then reads "the last 100 of 120".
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
        // cut lists the digit counts whose older games were dropped, separated by commas; it stays
        // empty when all the games are drawn.
        if (s.earlier > 0)
            cut += (cut.empty() ? "" : ", ") +
                   say(tr("%s digits of %s"), {std::to_string(p.digits), std::to_string(p.finishedGames)});
        series.push_back(std::move(s));
    }
    // Also reached when there was no game at all, because history sends an empty progress here if
    // a chart was asked for. No file is written and the code is 1.
    if (series.empty()) {
        std::fprintf(
            stderr, "daxo --history: %s\n",
            say(tr("no finished game in DAXO_LOG.CSV to draw; %s not written"), {r.chartFile}).c_str());
        return 1;
    }
    // The module is asked for only once there is something to draw, so an empty log gives its own
    // message and not one about the module.
    const PrintModule* module = printModule();
    if (!module) return noModule();
    ChartWords words;
    words.title = tr("DAXO: the time of each game, in the order played");
    words.medianLine = tr("- - median of the last 10");
    words.seconds = tr("%s s");
    words.summary = tr("best %s, median of the last %s: %s");
    words.best = tr("best %s");
    std::vector<std::string> drawn;
    if (!cut.empty())
        drawn.push_back(
            say(tr("the last %s games of each digit count drawn (%s)"), {std::to_string(KeptGames), cut}));
    drawn.push_back(
        say(trn("%s game drawn in %s", "%s games drawn in %s", games), {std::to_string(games), r.chartFile}));
    return writePicture(host, r, module->renderProgressChart(series, r.format, words), drawn);
}

// The map of the sums as a heat map.
int writeFactsChart(BatchHost& host, const Request& r, const FactMap& map, std::size_t answers) {
    const PrintModule* module = printModule();
    if (!module) return noModule();
    const Bands bands = bandsOf(map);
    FactChart chart;
    // The cells keep the order of map.sums, where a sum's number is its index, as the lookup for
    // the slowest ones below shows.
    for (const SumFacts& s : map.sums)
        chart.cells.push_back({s.answers, s.medianMs(), s.oftenRetried(), static_cast<int>(bands.of(s))});
    chart.title = "DAXO: " + std::string(tr("seconds to the first answer of each sum")) +
                  (r.player ? " (" + *r.player + ")" : "");
    for (int sum : slowestSums(map, 10))
        chart.slowest.push_back(sumLine(sum, map.sums[static_cast<std::size_t>(sum)], ReadersWording));
    chart.subtitle = std::string(tr("(the left digit down, the right one across)")) + "  " +
                     tr("* a third or more needed a second try   - no answer yet");
    chart.quick = tr("quick");
    chart.middle = tr("middle");
    chart.slow = tr("slow");
    chart.thirds = tr("above: the player's own thirds");
    return writePicture(host, r, module->renderFactsChart(chart, r.format),
                        {say(trn("%s answer drawn in %s", "%s answers drawn in %s", answers),
                             {std::to_string(answers), r.chartFile})});
}

}  // namespace

std::vector<OptionText> historyOptionTexts() { return textsOf<Request>(Options); }

namespace {

int history(std::span<char* const> args) {
    // Must come before parsing, so that the messages about bad options are already in the reader's
    // language.
    useReadersLanguage();
    const std::optional<Request> request = parseOptions(parse, args);
    if (!request) return 2;
    BatchHost host;
    host.useWording(ReadersWording);
    setHost(&host);
    ProgressTally tally;
    LogSet players;
    Gathered gathered;
    const bool read = readLogs(
        host, *request,
        [&](GameRecord&& game) {
            // --players takes games of all digit counts; parse has refused --digits beside it, so
            // the filter below is not bypassed.
            if (request->players)
                players.games.games.push_back(std::move(game));
            else if (!request->digits || game.digits == *request->digits)
                tally.add(game);
        },
        gathered);
    if (!read) return 1;
    const bool here = request->logs.empty();
    if (request->players) {
        players.cells.cells = std::move(gathered.cells);
        // The games and cells may come from several logs read one after the other, so they are
        // sorted before the table is made.
        putInDateOrder(players);
        const std::string table = playersTable(players, ReadersWording);
        if (table.empty())
            std::printf("%s\n", here ? tr("No games in DAXO_LOG.CSV yet.") : tr("No games in the logs yet."));
        std::fwrite(table.data(), 1, table.size(), stdout);
        return 0;
    }
    if (request->facts) {
        if (gathered.cells.empty()) {
            std::printf("%s\n", here ? tr("No answered cells in DAXO_CELLS.CSV yet.")
                                     : tr("No answered cells in the logs yet."));
            return 0;
        }
        const FactMap map = factsOf(gathered.cells);
        if (!request->chartFile.empty()) return writeFactsChart(host, *request, map, gathered.cells.size());
        // Colour needs a terminal on standard output, and any non-empty NO_COLOR turns it off; an
        // empty one counts as not set. The CSV has no colour in either case.
        const char* noColour = std::getenv("NO_COLOR");
        const std::string out =
            request->csv ? factsCsv(map)
                         : factsMapText(map, isatty(1) == 1 && (!noColour || !*noColour), ReadersWording);
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    const std::vector<DigitProgress> progress = tally.progress();
    // With a chart asked for, writeChart has to report that the file was not written; the texts
    // below speak of the logs only and return 0.
    if (progress.empty() && !request->chartFile.empty()) return writeChart(host, *request, progress);
    if (progress.empty()) {
        if (request->digits)
            std::printf("%s\n", say(here ? tr("No games of %s digits in DAXO_LOG.CSV yet.")
                                         : tr("No games of %s digits in the logs yet."),
                                    {std::to_string(*request->digits)})
                                    .c_str());
        else
            std::printf("%s\n", here ? tr("No games in DAXO_LOG.CSV yet.") : tr("No games in the logs yet."));
        return 0;
    }
    if (!request->chartFile.empty()) return writeChart(host, *request, progress);

    std::string out = progressTable(progress, ReadersWording);
    for (const DigitProgress& p : progress) {
        std::string chart = progressChart(p, ReadersWording);
        // A digit count without a chart adds nothing, not even the blank line that separates the
        // charts.
        if (!chart.empty()) out += "\n" + chart;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

// What was printed must have reached the standard output (not a full disk, a closed pipe).
int historyCommand(std::span<char* const> args) {
    const int code = history(args);
    // Output is buffered, so a write error may show up only at the flush; ferror also catches one
    // that happened earlier. Either turns the code into 1, whatever history returned.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
    std::fprintf(stderr, "daxo --history: could not write the standard output (%s)\n", std::strerror(errno));
    return 1;
}

}  // namespace daxo
