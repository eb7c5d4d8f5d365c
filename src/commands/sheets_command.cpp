#include "commands/sheets_command.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/problem.h"
#include "commands/messages.h"
#include "commands/options.h"
#include "commands/program_options.h"
#include "commands/stale_sheets.h"
#include "frame/command_line.h"
#include "frame/startup.h"
#include "host/batch/batch_host.h"
#include "host/console/unicode_text.h"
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

constexpr int MostFiles = 99, MostProblems = 999;
constexpr int DefaultCount = 10, DefaultDigits = 10;
constexpr int SeedLimit = 1000000;  // the generator's seeds stay below it

struct Request {
    Output output = Output::None;
    std::string pdfFile;
    std::optional<int> count, digits, seed, style;
    std::vector<std::vector<std::uint8_t>> problems;
    bool answers = false, answerKey = false, left = false, onePerProblem = false;
    int hint = NoHint;
    bool rotateHint = false;
    int perPage = 1;
    std::string switches;  // the DOS switches, as the game's command tail
    bool practice = false;
    std::optional<std::string> player;
};

[[noreturn]] void bad(std::string_view option, std::string_view allowed, std::string_view given) {
    throw BadOption{"daxo --sheets: " + say(tr("%s takes %s, not '%s'"), {option, allowed, given})};
}

[[noreturn]] void conflict(const char* text) { throw BadOption{"daxo --sheets: " + std::string(tr(text))}; }

void setOutput(Request& r, Output output) {
    if (r.output != Output::None && r.output != output)
        conflict(N_("only one of --pdf FILE, --print, --text may be given"));
    r.output = output;
}

using SheetsOption = Option<Request>;

const SheetsOption Options[] = {
    {{.name = "--count", .value = "N", .lo = 1, .hi = MostProblems, .help = "problems, {} (default 10)"},
     [](Request& r, const Given& g) { r.count = g.number; }},
    {{.name = "--digits",
      .value = "D",
      .lo = 4,
      .hi = MaxDigits,
      .help = "digits of each problem, {} (DAXO.CFG's, else 10)"},
     [](Request& r, const Given& g) { r.digits = g.number; }},
    {{.name = "--problem",
      .value = "DIGITS",
      .words = N_("4 … 29 digits 0 … 9"),
      .help = "a given problem (repeatable; no random ones then)",
      .repeatable = true},
     [](Request& r, const Given& g) {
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
    {{.name = "--answer-key", .help = "all answer sheets after all problem sheets"},
     [](Request& r, const Given&) { r.answerKey = true; }},
    {{.name = "--hint",
      .value = "none|0-9|rotate",
      .words = N_("none, 0 … 9 or rotate"),
      .help = "the digit left visible, or one more on each problem"},
     [](Request& r, const Given& g) {
         if (g.text == "none") {
             r.hint = NoHint;
         } else if (g.text == "rotate") {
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
    if (!takesDosSwitches(word)) return false;
    if (!r.switches.empty()) r.switches += ' ';
    r.switches += word;
    return true;
}

Request parse(std::span<char* const> args) {
    Request r;
    scanOptions<Request>(r, "daxo --sheets", Options, args, tr("see daxo --help for the options of --sheets"),
                         takeSwitches);

    if (r.output == Output::None) conflict(N_("one of --pdf FILE, --print, --text is needed"));
    if (r.answers && r.answerKey) conflict(N_("--answers and --answer-key exclude each other"));
    if (r.onePerProblem && r.output != Output::Text)
        conflict(N_("--one-file-per-problem goes with --text only"));
    if (r.output == Output::Text && (r.left || r.perPage != 1))
        conflict(N_("--left and --per-page go with --pdf or --print only"));
    if (!r.problems.empty()) {
        const auto given = static_cast<int>(r.problems.size());
        if (r.count && *r.count != given)
            bad("--count", say(tr("the number of --problem rows (%s)"), {std::to_string(given)}),
                std::to_string(*r.count));
        if (given > MostProblems) bad("--problem", tr("at most 999 rows"), std::to_string(given));
        for (const auto& p : r.problems)
            if (r.digits && static_cast<int>(p.size()) != *r.digits)
                bad("--digits", say(tr("the length of every --problem (%s)"), {std::to_string(p.size())}),
                    std::to_string(*r.digits));
        r.count = given;
    }
    if (r.player && !r.practice) conflict(N_("--player goes with --practice only"));
    if (r.practice && !r.problems.empty()) conflict(N_("--practice and --problem exclude each other"));
    if (r.onePerProblem && r.count.value_or(DefaultCount) > MostFiles)
        bad("--count", tr("1 … 99 with --one-file-per-problem"), std::to_string(*r.count));
    return r;
}

void putProblem(const std::vector<std::uint8_t>& digits) {
    settings.digitCount = static_cast<std::uint16_t>(digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        problemDigits[i + 1] = digits[i];
        currentRow[i + 1] = digits[i];
    }
}

// The problems of the run: the given ones, or those the generator draws.
std::function<void(int)> givenProblems(const Request& r) {
    if (r.problems.empty()) return {};
    return [&r](int p) { putProblem(r.problems[static_cast<std::size_t>(p - 1)]); };
}

// The seed the clock chose, when it chose one.
std::optional<int> startRun(const Request& r) {
    resetProgramState();
    const bool haveSettings = fileExists(ConfigFileName);
    setCommandTail(utf8ToSjis(r.switches));
    startSettings();
    settings.digitCount =
        static_cast<std::uint16_t>(r.digits.value_or(haveSettings ? settings.digitCount : DefaultDigits));
    if (r.style) settings.lineStyle = static_cast<std::uint16_t>(*r.style);

    std::optional<int> clockSeed;
    if (r.seed) {
        randomSeed = *r.seed;
    } else {
        randomize();
        if (r.problems.empty()) clockSeed = randomSeed;
    }
    if (r.practice) {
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
    sheetOptions.withAnswers = r.answers || (r.answerKey && r.output == Output::Text) ? 1 : 0;
    sheetOptions.singleFile = r.onePerProblem ? 0 : 1;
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
    if (r.answerKey)
        steps.afterProblem = [&made] {
            made.emplace_back(problemDigits.begin() + 1, problemDigits.begin() + 1 + settings.digitCount);
        };
    produceBatch(steps);
    sheetOptions.problemSheet = 0;
    for (const auto& problem : made) {
        putProblem(problem);
        produceSheet();
    }
}

bool writeWhole(BatchHost& host, const std::string& name, std::string_view bytes) {
    int handle = host.fileOpen(name, true);
    if (handle < 0) return false;
    bool ok = host.fileWrite(handle, bytes);
    return host.fileClose(handle, true) && ok;
}

std::string digitsText(const Request& r) {
    if (r.problems.empty()) return std::to_string(settings.digitCount);
    std::size_t lo = MaxDigits, hi = 0;
    for (const auto& p : r.problems) {
        lo = std::min(lo, p.size());
        hi = std::max(hi, p.size());
    }
    return lo == hi ? std::to_string(lo) : std::to_string(lo) + "–" + std::to_string(hi);
}

int fail(const std::string& message) {
    std::fprintf(stderr, "daxo --sheets: %s\n", message.c_str());
    return 1;
}

int run(const Request& r, BatchHost& host) {
    const std::optional<int> clockSeed = startRun(r);
    const int count = sheetOptions.problemCount;
    const int sheets = count * (r.answers || r.answerKey ? 2 : 1);
    std::string where;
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
        printSheets(r);
        std::string job = host.takePrinted();
        if (r.output == Output::Pdf) {
            const PrintModule* module = printModule();
            if (!module) return fail(tr("the printing module daxo_print.so could not be loaded"));
            std::optional<std::string> pdf = module->renderPdfPacked(job, r.perPage);
            if (!pdf) return fail(tr("no PDF could be made (is a Japanese font installed?)"));
            if (!writeWhole(host, r.pdfFile, *pdf)) return fail(host.failure());
            where = r.pdfFile;
        } else {
            PrinterDevice printer;
            printer.setSheetsPerPage(r.perPage);
            printer.write(job);
            errno = 0;
            PrintOutcome outcome = printer.endJob();
            const int reason = errno;  // of a file that could not be written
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
                case PrintOutcome::Kind::Kept:
                    where = say(tr("%s, kept there instead of a print queue"), {file});
                    break;
                case PrintOutcome::Kind::NotPrinted:
                    return fail(say(tr("the print queue did not take the job; it is kept in %s"), {file}));
                case PrintOutcome::Kind::NotCreated:
                case PrintOutcome::Kind::NotWritten:
                    if (reason == 0)
                        return fail(say(
                            tr("the print queue did not take the job, and %s could not be written"), {file}));
                    return fail(
                        say(tr("the print queue did not take the job, and %s could not be written: %s"),
                            {file, std::strerror(reason)}));
            }
        }
    }
    if (!host.commit()) return fail(host.failure());
    if (r.output == Output::Text) where += staleSheetsNote(removeStaleSheets(host));
    // TRANSLATORS: the summary is "N problems of D digits, S sheets[, seed X], to WHERE".
    std::string summary = say(trn("%s problem of %s digits", "%s problems of %s digits", count),
                              {std::to_string(count), digitsText(r)}) +
                          say(trn(", %s sheet", ", %s sheets", sheets), {std::to_string(sheets)});
    if (clockSeed) summary += say(tr(", seed %s"), {std::to_string(*clockSeed)});
    std::fprintf(stderr, "daxo --sheets: %s\n", (summary + say(tr(", to %s"), {where})).c_str());
    return 0;
}

}  // namespace

std::vector<OptionText> sheetsOptionTexts() { return textsOf<Request>(Options); }

int sheetsCommand(std::span<char* const> args) {
    useReadersLanguage();
    std::optional<Request> request = parseOptions(parse, args);
    if (!request) return 2;
    if (request->practice) {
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
        host.discard();
        if (!host.failedFile().empty()) return fail(host.failure());
        return fail(sjisToUtf8(host.lastMessage()));
    }
}

}  // namespace daxo
