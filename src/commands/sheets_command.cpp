/*
 * Makes problem and answer sheets without a terminal, by running the game's own generator and
 * sheet drawing on its global state. The words become a Request, whose combinations are checked
 * before any sheet is made; run then calls startRun to set up the globals and writes text files, a
 * PDF or a print job. For PDF and print the game's printer bytes pass through SheetCutter and the
 * margins, then are split into pages for the PDF writer. Each printed run starts again from
 * startRun, so the seed has to be fixed in the Request for the sheets to come out the same. Files
 * are committed at the end, or discarded when the run fails.
 */
#include "commands/sheets_command.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/problem.h"
#include "commands/messages.h"
#include "commands/options.h"
#include "commands/program_options.h"
#include "commands/sheet_margin.h"
#include "commands/stale_sheets.h"
#include "frame/command_line.h"
#include "frame/startup.h"
#include "host/batch/batch_host.h"
#include "host/console/unicode_text.h"
#include "host/print/print_job.h"
#include "host/print/print_layout.h"
#include "host/print/print_module.h"
#include "host/print/printer_device.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "record/cell_log.h"
#include "record/practice.h"
#include "sheets/printing.h"
#include "sheets/sheet_files.h"
#include "sheets/sheet_layout.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

namespace {

enum class Output { None, Pdf, Print, Text };

// The numbered text files have two digits in their names, "07" for the seventh, so 99 is the most
// a run can tell apart.
constexpr int MostFiles = 99, MostProblems = 999;
constexpr int DefaultCount = 10, DefaultDigits = 10;
constexpr int SeedLimit = 1000000;  // the generator's seeds stay below it
// Counted in Shift-JIS bytes, where a half-width character is one byte and one column and a
// full-width one two bytes and two columns: 60 columns hold 30 kanji.
constexpr std::size_t MostTitleColumns = 60;

// What the words asked for. An empty optional means the option was not given, so startRun can fall
// back on DAXO.CFG or a default. parse sets count to the number of given problems, and run puts
// the clock's seed into seed.
struct Request {
    Output output = Output::None;
    std::string pdfFile;
    std::optional<int> count, digits, seed, style;
    int digitsTo = 0;  // with digits, the end of a range of digit counts the problems run through
    std::vector<std::vector<std::uint8_t>> problems;
    bool answers = false, answerKey = false, left = false, onePerProblem = false;
    int hint = NoHint;
    bool rotateHint = false;
    int perPage = 1;
    bool compactKey = false, plain = false;
    std::string title;  // UTF-8
    const Paper* paper = nullptr;
    std::string switches;  // the DOS switches, as the game's command tail
    bool practice = false;
    std::optional<std::string> player;
};

[[noreturn]] void bad(std::string_view option, std::string_view allowed, std::string_view given) {
    throw BadOption{"daxo --sheets: " + say(tr("%s takes %s, not '%s'"), {option, allowed, given})};
}

// The text comes marked with N_ and is translated here, when the reader's language is known.
[[noreturn]] void conflict(const char* text) { throw BadOption{"daxo --sheets: " + std::string(tr(text))}; }

// The output may be set again to the same kind, but not changed to another.
void setOutput(Request& r, Output output) {
    if (r.output != Output::None && r.output != output)
        conflict(N_("only one of --pdf FILE, --print, --text may be given"));
    r.output = output;
}

using SheetsOption = Option<Request>;

// An apply checks its own value and records it. Rules between options wait for parse, because the
// words may come in any order.
const SheetsOption Options[] = {
    {{.name = "--count", .value = "N", .lo = 1, .hi = MostProblems, .help = "problems, {} (default 10)"},
     [](Request& r, const Given& g) { r.count = g.number; }},
    {{.name = "--digits",
      .value = "D",
      .words = "4 … 29",
      .help = "digits, {} or a range D-D (DAXO.CFG's, else 10)"},
     [](Request& r, const Given& g) {
         // "8-12" gives digits 8 and digitsTo 12. Without a dash substr takes the whole text. The
         // second number must be at least one more than the first, so "8-8" and "12-8" are not
         // taken, and digitsTo stays 0 unless there is a real range.
         const std::size_t dash = g.text.find('-');
         r.digits = numberIn(g.text.substr(0, dash), 4, MaxDigits);
         if (!r.digits) throw NotTaken{};
         if (dash == std::string_view::npos) return;
         std::optional<int> to = numberIn(g.text.substr(dash + 1), *r.digits + 1, MaxDigits);
         if (!to) throw NotTaken{};
         r.digitsTo = *to;
     }},
    {{.name = "--problem",
      .value = "DIGITS",
      .words = N_("4 … 29 digits 0 … 9"),
      .help = "a given problem (repeatable; no random ones then)",
      .repeatable = true},
     [](Request& r, const Given& g) {
         // Digits are kept as numbers 0 … 9, not characters, and a leading 0 is allowed.
         std::vector<std::uint8_t> problem;
         for (char c : g.text) {
             if (c < '0' || c > '9') throw NotTaken{};
             problem.push_back(static_cast<std::uint8_t>(c - '0'));
         }
         if (problem.size() < 4 || problem.size() > MaxDigits) throw NotTaken{};
         r.problems.push_back(problem);
     }},
    {{.name = "--seed",
      .value = "S",
      .lo = 0,
      .hi = SeedLimit - 1,
      .help = "the generator's seed, {}, instead of the clock"},
     [](Request& r, const Given& g) { r.seed = g.number; }},
    {{.name = "--answers", .help = "each problem sheet followed by its answer sheet"},
     [](Request& r, const Given&) { r.answers = true; }},
    {{.name = "--answer-key",
      .value = "[compact]",
      .words = "compact",
      .help = "answer sheets last; compact: small, on few pages",
      .optionalValue = true},
     [](Request& r, const Given& g) {
         // With no word after it the option arrives with an empty text and means the full-size
         // key; a plain word that follows is taken as the value and must be "compact".
         if (!g.text.empty() && g.text != "compact") throw NotTaken{};
         r.answerKey = true;
         r.compactKey = !g.text.empty();
     }},
    {{.name = "--hint",
      .value = "none|0-9|rotate",
      .words = N_("none, 0 … 9 or rotate"),
      .help = "the digit left visible, or one more on each problem"},
     [](Request& r, const Given& g) {
         if (g.text == "none") {
             r.hint = NoHint;
         } else if (g.text == "rotate") {
             // rotateHint needs a digit to start from, so hint is 0 here and not NoHint.
             r.hint = 0;
             r.rotateHint = true;
         } else {
             std::optional<int> digit = numberIn(g.text, 0, 9);
             if (!digit) throw NotTaken{};
             r.hint = *digit;
         }
     }},
    {{.name = "--style",
      .value = "jis|oasys|nec|pseudo",
      .words = N_("jis, oasys, nec or pseudo"),
      .help = "the ruled lines (DAXO.CFG's, else jis)"},
     [](Request& r, const Given& g) {
         // In the order of LineStyle, from LineStyle::First.
         constexpr std::string_view Styles[] = {"jis", "oasys", "nec", "pseudo"};
         for (int s = 0; s < 4; ++s)
             if (g.text == Styles[s]) r.style = LineStyle::First + s;
         // A style still empty means no name matched. This holds because scanOptions refuses the
         // option a second time, so no earlier value can be there.
         if (!r.style) throw NotTaken{};
     }},
    {{.name = "--left", .help = "sheets in column 1 instead of centred (PDF, print)"},
     [](Request& r, const Given&) { r.left = true; }},
    {{.name = "--per-page",
      .value = "K",
      .lo = 1,
      .hi = 99,
      .help = "{} sheets on a page where they fit (PDF, print)"},
     [](Request& r, const Given& g) { r.perPage = g.number; }},
    {{.name = "--title",
      .value = "TEXT",
      .words = N_("a line of at most 60 columns"),
      .help = "a class or week above each sheet (PDF, print)"},
     [](Request& r, const Given& g) {
         const std::string sjis = utf8ToSjis(g.text);
         // Converting back must give the same text; a character that Shift-JIS lacks would
         // otherwise print as something else.
         if (g.text.empty() || sjis.size() > MostTitleColumns || sjisToUtf8(sjis) != g.text) throw NotTaken{};
         // A line feed or form feed in the title would break its single line or end the page. The
         // second byte of a Shift-JIS character is 0x40 or above and never 0x7F, so kanji are not
         // caught.
         for (unsigned char c : sjis)
             if (c < 0x20 || c == 0x7F) throw NotTaken{};
         r.title = g.text;
     }},
    {{.name = "--plain", .help = "no margin: no number, date or score (PDF, print)"},
     [](Request& r, const Given&) { r.plain = true; }},
    {{.name = "--paper",
      .value = "PAPER",
      .words = N_("b5, a4, b4 or letter"),
      .help = "{}, not the game's rule (PDF, print)"},
     [](Request& r, const Given& g) {
         for (const Paper& paper : Papers)
             if (lowerCase(paper.name) == g.text) r.paper = &paper;
         if (!r.paper) throw NotTaken{};
     }},
    {{.name = "--pdf",
      .value = "FILE",
      .words = N_("a file name"),
      .help = "the sheets as a PDF, laid out as the printer's"},
     [](Request& r, const Given& g) {
         if (g.text.empty()) throw NotTaken{};
         setOutput(r, Output::Pdf);
         r.pdfFile = g.text;
     }},
    {{.name = "--print", .help = "one job to the print queue, as the game prints"},
     [](Request& r, const Given&) { setOutput(r, Output::Print); }},
    {{.name = "--text", .help = "DAXO_Q.TXT / DAXO_A.TXT as the game's file action"},
     [](Request& r, const Given&) { setOutput(r, Output::Text); }},
    {{.name = "--one-file-per-problem", .help = "with --text: DAXO_Q01.TXT …, DAXO_A pairs, 99 at most"},
     [](Request& r, const Given&) { r.onePerProblem = true; }},
    {{.name = "--practice", .help = "problems that bring back the player's slow sums"},
     [](Request& r, const Given&) { r.practice = true; }},
    {playerOptionText("whose sums --practice asks (else DAXO_PLAYER)"),
     [](Request& r, const Given& g) { r.player = playerNameGiven(g); }},
};

// A word of DOS switches (/M, /V …, or several joined by commas); those about
// the screen change nothing here.
bool takeSwitches(Request& r, std::string_view word) {
    // Returning false makes scanOptions report the word as unknown. The switches taken are kept as
    // text, and startRun gives them to the game's own reader.
    if (!takesDosSwitches(word)) return false;
    if (!r.switches.empty()) r.switches += ' ';
    r.switches += word;
    return true;
}

// Reads the words, then checks the options against each other, throwing BadOption at the first
// rule broken. Later code relies on these checks, for instance that problems and a range of digit
// counts never come together.
Request parse(std::span<char* const> args) {
    Request r;
    scanOptions<Request>(r, "daxo --sheets", Options, args, tr("see daxo --help for the options of --sheets"),
                         takeSwitches);

    if (r.output == Output::None) conflict(N_("one of --pdf FILE, --print, --text is needed"));
    if (r.answers && r.answerKey) conflict(N_("--answers and --answer-key exclude each other"));
    if (r.onePerProblem && r.output != Output::Text)
        conflict(N_("--one-file-per-problem goes with --text only"));
    // Text files are written by the game's own batch, which goes past the margins and the page
    // layout, so these options would have no effect there.
    if (r.output == Output::Text && (r.left || r.perPage != 1 || r.plain || !r.title.empty() || r.paper))
        conflict(N_("--left, --per-page, --title, --plain and --paper go with --pdf or --print only"));
    if (r.output == Output::Text && r.compactKey)
        conflict(N_("--answer-key compact goes with --pdf or --print only"));
    if (r.plain && !r.title.empty()) conflict(N_("--title and --plain exclude each other"));
    if (!r.problems.empty()) {
        // The number of --problem rows decides the count. With three rows, --count 3 is accepted
        // and --count 5 refused; without --count it becomes 3 below, so the rest of the code needs
        // to look only at count.
        const auto given = static_cast<int>(r.problems.size());
        if (r.count && *r.count != given)
            bad("--count", say(tr("the number of --problem rows (%s)"), {std::to_string(given)}),
                std::to_string(*r.count));
        if (given > MostProblems) bad("--problem", tr("at most 999 rows"), std::to_string(given));
        if (r.digitsTo) conflict(N_("--digits takes one digit count with --problem, not a range"));
        for (const auto& p : r.problems)
            if (r.digits && static_cast<int>(p.size()) != *r.digits)
                bad("--digits", say(tr("the length of every --problem (%s)"), {std::to_string(p.size())}),
                    std::to_string(*r.digits));
        r.count = given;
    }
    if (r.player && !r.practice) conflict(N_("--player goes with --practice only"));
    if (r.practice && !r.problems.empty()) conflict(N_("--practice and --problem exclude each other"));
    // The default of 10 is within the limit, so count is known to be set when it is read for the
    // message.
    if (r.onePerProblem && r.count.value_or(DefaultCount) > MostFiles)
        bad("--count", tr("1 … 99 with --one-file-per-problem"), std::to_string(*r.count));
    return r;
}

// Makes digits the current problem, in place of a drawn one. The game's rows are filled from
// element 1, and the digit count changes along with them, so problems of different lengths may
// follow each other.
void putProblem(const std::vector<std::uint8_t>& digits) {
    settings.digitCount = static_cast<std::uint16_t>(digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        problemDigits[i + 1] = digits[i];
        currentRow[i + 1] = digits[i];
    }
}

// The problems of the run: the given ones, or those the generator draws,
// through the range of digit counts one after the other when there is one.
std::function<void(int)> givenProblems(const Request& r) {
    // The digit counts go round: for 8-10 the problems 1, 2, 3, 4 get 8, 9, 10 and 8 digits. p
    // counts from 1. The returned functions hold r by reference, so it must outlive the batch.
    if (r.digitsTo)
        return [&r](int p) {
            settings.digitCount =
                static_cast<std::uint16_t>(*r.digits + (p - 1) % (r.digitsTo - *r.digits + 1));
            generateProblem();
        };
    // An empty function leaves the drawing of problems to the batch.
    if (r.problems.empty()) return {};
    return [&r](int p) { putProblem(r.problems[static_cast<std::size_t>(p - 1)]); };
}

// The seed the clock chose, when it chose one.
std::optional<int> startRun(const Request& r) {
    // Everything an earlier run left in the globals goes first; then the settings file is read,
    // then the switches override it, then the options override both. printEachSheet relies on this
    // to make the same sheets again.
    resetProgramState();
    // Remembered because settings.digitCount counts as a choice only when there is a settings
    // file; without one the sheets have 10 digits.
    const bool haveSettings = fileExists(ConfigFileName);
    setCommandTail(utf8ToSjis(r.switches));
    loadSettings();
    // The switches of the screen change nothing here: /M brings the digit count
    // to one a game can play, which the sheets need not.
    const std::uint16_t digitsInSettings = settings.digitCount;
    applyCommandLine();
    settings.digitCount = digitsInSettings;
    bringSettingsIntoRange();
    setSheetOptionDefaults();
    // Set after the switches and the range check, so neither can alter what --digits asked for.
    // With a range this is its lower end.
    settings.digitCount =
        static_cast<std::uint16_t>(r.digits.value_or(haveSettings ? settings.digitCount : DefaultDigits));
    if (r.style) settings.lineStyle = static_cast<std::uint16_t>(*r.style);

    std::optional<int> clockSeed;
    if (r.seed) {
        randomSeed = *r.seed;
    } else {
        randomize();
        // Read before the first problem is drawn, so it is the seed the run starts from. Given
        // problems need no seed, so none is returned for them.
        if (r.problems.empty()) clockSeed = randomSeed;
    }
    if (r.practice) {
        // sheetsCommand has already settled the name, from --player or DAXO_PLAYER. A log that
        // cannot be read counts as an empty one.
        setPlayerName(r.player.value_or(std::string()));
        startPractice(readWholeLog(CellLogName).value_or(std::string()));
    }
    if (r.problems.empty())
        generateProblem();
    else
        putProblem(r.problems.front());

    sheetOptions.problemCount = static_cast<std::uint16_t>(r.count.value_or(DefaultCount));
    sheetOptions.hintDigit = r.hint;
    sheetOptions.rotateHint = r.rotateHint ? 1 : 0;
    // In text files the batch writes the answers itself, for a key as for --answers. A printed key
    // comes after all the problems, so the batch must not add answers then; printSheets draws them
    // afterwards.
    sheetOptions.withAnswers = r.answers || (r.answerKey && r.output == Output::Text) ? 1 : 0;
    sheetOptions.singleFile = r.onePerProblem ? 0 : 1;
    // printSheets sets this to 0 for the key; the next run must begin with problem sheets again.
    sheetOptions.problemSheet = 1;
    gameState.abortRequested = 0;
    return clockSeed;
}

// The sheets as the printer's byte stream, problem sheets first when the
// answers form a key at the end.
void printSheets(const Request& r) {
    sheetOptions.sheetOutput = SheetOutput::Printer;
    sheetOptions.centreSheet = r.left ? 0 : 1;
    BatchSteps steps;
    steps.hintWrap = PrinterHintWrap;
    steps.nextProblem = givenProblems(r);
    // The problems made so far, for an answer key after them.
    std::vector<std::vector<std::uint8_t>> made;
    // The generator moves on after each problem, so its digits are copied while they are current,
    // from element 1 and as many as this problem has.
    if (r.answerKey)
        steps.afterProblem = [&made] {
            made.emplace_back(problemDigits.begin() + 1, problemDigits.begin() + 1 + settings.digitCount);
        };
    produceBatch(steps);
    // From here produceSheet draws answers. Each remembered problem is put back first, with its
    // own digit count.
    sheetOptions.problemSheet = 0;
    for (const auto& problem : made) {
        putProblem(problem);
        produceSheet();
    }
}

// What sheet `index` of the printed run is, and which part of the pages it
// goes in: the problems (with their answers), then the answer key.
struct SheetPlace {
    SheetLabel label;
    int part = 0;
};

// index counts the sheets from 0 in the order they were printed. With --answers they alternate:
// index 3 is the answer to No. 2. With a key after 3 problems, indices 0 … 2 are problems and
// index 4 is the answer to No. 2, in part 1.
SheetPlace placeOf(const Request& r, int count, int index) {
    if (r.answers)
        return {{index / 2 + 1, count, index % 2 == 1 ? SheetKind::Answer : SheetKind::Problem}, 0};
    if (r.answerKey && index >= count) return {{index - count + 1, count, SheetKind::Answer}, 1};
    return {{index + 1, count, SheetKind::Problem}, 0};
}

// A printed sheet as it goes on paper: with its margin, or as the compact key shows it.
std::string labelled(const Request& r, int count, int index, std::string_view sheet) {
    const SheetLabel label = placeOf(r, count, index).label;
    // Answers in a compact key keep their number even with --plain, since nothing else on the page
    // would tell them apart.
    if (r.compactKey && label.kind == SheetKind::Answer && r.answerKey)
        return compactAnswer(sheet, label.number);
    if (r.plain) return std::string(sheet);
    return withMargin(sheet, label, r.title);
}

// The printed run, sheet by sheet (each sheet's bytes with its form feed).
using EachPrinted = std::function<void(int index, std::string_view bytes)>;

void printEachSheet(const Request& r, BatchHost& host, const EachPrinted& each) {
    // A fresh start on each call. Unless the problems were given, r.seed must be set by now, or
    // the clock would choose others than in the run before.
    startRun(r);
    const int count = sheetOptions.problemCount;
    int index = 0;
    SheetCutter cutter([&](std::string_view sheet) {
        each(index, labelled(r, count, index, sheet));
        ++index;
    });
    // The cutter goes with this run: the printer's bytes stop going to it however the run ends.
    struct PrintingTo {
        BatchHost& host;
        // printing is declared after cutter and so destroyed before it; the host has let go of the
        // callback by the time cutter is gone, even when an exception ends the run.
        ~PrintingTo() { host.printTo(nullptr); }
    } printing{host};
    host.printTo([&](std::string_view bytes) { cutter.write(bytes); });
    printSheets(r);
}

// Each sheet of a run as a page of the printer's job.
using EachSheet = std::function<void(int index, const PrintPage& sheet)>;
using SheetSource = std::function<void(const EachSheet&)>;

struct PdfPages {
    int pages = 0;
    SheetGrid grid;  // of the problems' pages
    std::string_view paper;
};

// The PDF of the sheets `source` goes through (twice: once to measure them,
// once to draw them), into `sink`.
std::optional<PdfPages> renderSheets(const PrintModule& module, const Request& r, const SheetSource& source,
                                     PdfSink sink) {
    // The first pass measures the sheets and the second draws them, since paper and grid must be
    // settled before the first page is written. source must give the same sheets in the same order
    // both times.
    SheetPdfSetup setup;
    setup.paper = r.paper;
    // The seed goes into the document's subject, so a printed set can be made again.
    if (r.seed) setup.subject = "seed " + std::to_string(*r.seed);
    // One cell for the problems' part and one for the key, each as wide and as high as its largest
    // sheets need: 40 x 20 and 36 x 24 give 40 x 24.
    std::array<SheetBox, 2> cells{};
    source([&](int index, const PrintPage& sheet) {
        setup.measure.add(sheet);
        SheetBox box = boxOf(sheet);
        SheetBox& cell = cells[static_cast<std::size_t>(placeOf(r, sheetOptions.problemCount, index).part)];
        cell.width = std::max(cell.width, box.width);
        cell.lines = std::max(cell.lines, box.lines);
    });
    std::unique_ptr<SheetPdfWriter> writer = module.openSheetPdf(setup, std::move(sink));
    if (!writer) return std::nullopt;
    PdfPages made;
    made.paper = layoutFor(setup.measure, setup.paper).paper.name;
    made.grid = writer->beginPart({r.perPage, false, cells[0]});
    int part = 0;
    source([&](int index, const PrintPage& sheet) {
        // The key's sheets come last, so the part changes once at most. The new part has its own
        // cell; a compact key passes 0 in place of the --per-page count.
        if (placeOf(r, sheetOptions.problemCount, index).part != part) {
            part = 1;
            writer->beginPart({r.compactKey ? 0 : r.perPage, r.compactKey, cells[1]});
        }
        writer->addSheet(sheet);
    });
    // The page count is known only here; when finish gives none, the caller gets no result,
    // whatever was already sent to the sink.
    std::optional<int> pages = writer->finish();
    if (!pages) return std::nullopt;
    made.pages = *pages;
    return made;
}

// The digit counts as the messages show them: "8–12" for a range, and for given problems of 5 and
// 7 digits "5–7". Otherwise it reads the current setting, so startRun must have run.
std::string digitsText(const Request& r) {
    if (r.digitsTo) return std::to_string(*r.digits) + "–" + std::to_string(r.digitsTo);
    if (r.problems.empty()) return std::to_string(settings.digitCount);
    std::size_t lo = MaxDigits, hi = 0;
    for (const auto& p : r.problems) {
        lo = std::min(lo, p.size());
        hi = std::max(hi, p.size());
    }
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "–" + std::to_string(hi);
}

// Says why the command failed and returns its exit code, so callers can return the call itself.
int fail(const std::string& message) {
    std::fprintf(stderr, "daxo --sheets: %s\n", printable(message).c_str());
    return 1;
}

// One line when the sheets asked for on a page do not fit there.
void tellShortfall(const Request& r, const PdfPages& made) {
    // Nothing is said when the grid holds as many as were asked for; with 4 asked and room for 2,
    // the line names both numbers.
    if (made.grid.perPage >= r.perPage) return;
    std::fprintf(stderr, "daxo --sheets: %s\n",
                 say(tr("%s sheets of %s digits do not fit on one %s page, %s per page used"),
                     {std::to_string(r.perPage), digitsText(r), std::string(made.paper),
                      std::to_string(made.grid.perPage)})
                     .c_str());
}

std::string pagesText(int pages) {
    return say(trn(" on %s page", " on %s pages", pages), {std::to_string(pages)});
}

// Takes its own copy of the Request, as the clock's seed is written into it. Returns the exit
// code; the caller discards the files when it is not 0.
int run(Request r, BatchHost& host) {
    // For text files this is the run's only start. For PDF and print it settles the seed and the
    // counts, and printEachSheet starts afresh.
    const std::optional<int> clockSeed = startRun(r);
    // The runs that draw the sheets again make the same problems.
    if (clockSeed) r.seed = clockSeed;
    const int count = sheetOptions.problemCount;
    const int sheets = count * (r.answers || r.answerKey ? 2 : 1);
    std::string where, pages;
    if (r.output == Output::Text) {
        sheetOptions.centreSheet = 0;
        sheetOptions.sheetOutput = SheetOutput::Files;
        writeProblemFileBatch(givenProblems(r));
        where = r.onePerProblem ? "DAXO_Q01.TXT … DAXO_Q" + tailOf("0" + std::to_string(count), 2) + ".TXT"
                                : std::string("DAXO_Q.TXT");
        if (sheetOptions.withAnswers == 1)
            where =
                say(r.onePerProblem ? tr("%s with their DAXO_A pairs") : tr("%s and DAXO_A.TXT"), {where});
    } else {
        const PrintModule* module = printModule();
        if (r.output == Output::Pdf) {
            if (!module) return fail(tr("the printing module daxo_print.so could not be loaded"));
            // Opened before any sheet is drawn, so a name that cannot be written is reported at
            // once.
            int handle = host.fileOpen(r.pdfFile, true);
            if (handle < 0) return fail(host.failure());
            // Each call runs the whole game batch again, and renderSheets calls it twice; holding
            // the seed fixed makes both passes agree.
            SheetSource source = [&](const EachSheet& each) {
                printEachSheet(r, host, [&](int index, std::string_view bytes) {
                    for (const PrintPage& page : splitIntoPages(bytes)) each(index, page);
                });
            };
            bool written = true;
            std::optional<PdfPages> made = renderSheets(*module, r, source, [&](std::string_view bytes) {
                // After the first failed write nothing more is written, and the sink keeps
                // answering false.
                return written = written && host.fileWrite(handle, bytes);
            });
            // The close stands first so that it happens even after a failed write. File trouble is
            // reported before a missing PDF, because a failed write can be the reason there is
            // none.
            if (!host.fileClose(handle, true) || !written) return fail(host.failure());
            if (!made) return fail(tr("no PDF could be made (is a Japanese font installed?)"));
            tellShortfall(r, *made);
            pages = pagesText(made->pages);
            where = r.pdfFile;
        } else {
            std::string job;
            // The job is drawn once and kept in memory; the two passes of renderSheets then go
            // over the stored pages instead of running the game again.
            printEachSheet(r, host, [&](int, std::string_view bytes) { job += bytes; });
            PrinterDevice printer;
            if (r.paper) printer.mediaWith(r.paper->media);
            std::optional<PdfPages> made;
            // The callback holds job and made by reference, so both must last until endJob. made
            // stays empty when no PDF was rendered, and then neither a shortfall nor a page count
            // is told.
            printer.renderWith([&](const PrintModule& m, std::string_view) -> std::optional<std::string> {
                const std::vector<PrintPage> printed = splitIntoPages(job);
                SheetSource source = [&](const EachSheet& each) {
                    // The position in the job serves as the sheet's index, which placeOf can use
                    // only as long as each sheet is one page.
                    for (std::size_t i = 0; i < printed.size(); ++i) each(static_cast<int>(i), printed[i]);
                };
                std::string pdf;
                made = renderSheets(m, r, source, [&pdf](std::string_view bytes) {
                    pdf += bytes;
                    return true;
                });
                if (!made) return std::nullopt;
                return pdf;
            });
            printer.write(job);
            // Cleared first, so that a value found after endJob comes from it, and saved at once
            // because later library calls may change errno.
            errno = 0;
            PrintOutcome outcome = printer.endJob();
            const int reason = errno;  // of a file that could not be written
            if (made) {
                tellShortfall(r, *made);
                pages = pagesText(made->pages);
            }
            if (!outcome.unknownSetting.empty())
                std::fprintf(
                    stderr, "daxo --sheets: %s\n",
                    say(tr("DAXO_PRINTER=%s names no way of printing (queue, pdf or text); printed as "
                           "without it"),
                        {outcome.unknownSetting})
                        .c_str());
            const std::string file(outcome.file);
            switch (outcome.kind) {
                case PrintOutcome::Kind::Printed:
                    where = tr("the print queue");
                    break;
                // A job kept in a file on purpose is a success; the summary names the file.
                case PrintOutcome::Kind::Kept:
                    where = say(tr("%s, kept there instead of a print queue"), {file});
                    break;
                case PrintOutcome::Kind::NotPrinted:
                    return fail(say(tr("the print queue did not take the job; it is kept in %s"), {file}));
                case PrintOutcome::Kind::NotCreated:
                case PrintOutcome::Kind::NotWritten:
                    // Four messages, by whether the print queue had refused the job before and
                    // whether a reason is known. With errno 0 strerror would speak of success, so
                    // the reason is left out.
                    if (!outcome.notPrinted && reason == 0)
                        return fail(say(tr("%s could not be written"), {file}));
                    if (!outcome.notPrinted)
                        return fail(say(tr("%s could not be written: %s"), {file, std::strerror(reason)}));
                    if (reason == 0)
                        return fail(say(
                            tr("the print queue did not take the job, and %s could not be written"), {file}));
                    return fail(
                        say(tr("the print queue did not take the job, and %s could not be written: %s"),
                            {file, std::strerror(reason)}));
            }
        }
    }
    // The files are made final only when all the sheets are done.
    if (!host.commit()) return fail(host.failure());
    // Old sheets are removed after the commit, so a run that fails leaves them where they were.
    if (r.output == Output::Text) where += staleSheetsNote(removeStaleSheets(host));
    // TRANSLATORS: the summary is "N problems of D digits, S sheets[ on P pages][, seed X], to WHERE".
    std::string summary = say(trn("%s problem of %s digits", "%s problems of %s digits", count),
                              {std::to_string(count), digitsText(r)}) +
                          say(trn(", %s sheet", ", %s sheets", sheets), {std::to_string(sheets)}) + pages;
    // Told only when the clock chose it, so that the same sheets can be asked for again with
    // --seed.
    if (clockSeed) summary += say(tr(", seed %s"), {std::to_string(*clockSeed)});
    std::fprintf(stderr, "daxo --sheets: %s\n", printable(summary + say(tr(", to %s"), {where})).c_str());
    return 0;
}

}  // namespace

std::vector<OptionText> sheetsOptionTexts() { return textsOf<Request>(Options); }

// The command's exit code: 0 when the sheets are made, 1 when making them failed, 2 when the words
// or the player's name are wrong.
int sheetsCommand(std::span<char* const> args) {
    // Comes before parsing, whose messages are already translated.
    useReadersLanguage();
    std::optional<Request> request = parseOptions(parse, args);
    if (!request) return 2;
    if (request->practice) {
        // DAXO_PLAYER is looked at only with --practice, so a bad name there cannot stop other
        // runs.
        request->player = playerNameOf(request->player, std::getenv("DAXO_PLAYER"));
        if (!request->player) return 2;
    }
    BatchHost host;
    host.useWording(ReadersWording);
    setHost(&host);
    try {
        int code = run(*request, host);
        if (code != 0) host.discard();
        return code;
    } catch (const BatchExit& e) {
        // The game's code ends a run by throwing BatchExit. A file that failed explains more than
        // the game's own message, so it is reported first; that message is in Shift-JIS and has to
        // be converted.
        host.discard();
        if (!host.failedFile().empty()) return fail(host.failure());
        return fail(sjisToUtf8(host.lastMessage()));
    }
}

}  // namespace daxo
