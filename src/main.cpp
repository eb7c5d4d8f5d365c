// The program as started from a shell: the command tail, the real terminal host, the game.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "commands/history_command.h"
#include "commands/sheets_command.h"
#include "daxo_version.h"
#include "frame/startup.h"
#include "host/console/unicode_text.h"
#include "host/terminal/terminal.h"
#include "host/terminal/terminal_host.h"
#include "host/window/window_opener.h"
#include "platform/host.h"
#include "platform/text.h"
#include "record/game_log.h"

namespace {

constexpr std::string_view Version = "DAXO " DAXO_VERSION "\n";

constexpr std::string_view Usage =
    "DAXO " DAXO_VERSION
    " — ぽこたまる, the addition drill\n"
    "\n"
    "Usage: daxo [/Lnumber] [/M] [/B] [/V] [/F]\n"
    "  /Lnumber  unitWait calls per second (timer adjustment); 0 measures it at start-up\n"
    "  /M        play with the mouse (problems made at random, at most 19 digits)\n"
    "  /B        FM tones instead of the bell\n"
    "  /V        colours as true backgrounds (98,AT)\n"
    "  /F        colours in reverse video (FM,98)\n"
    "  /?        this text\n"
    "Switches may be written in either case and override DAXO.CFG for this run.\n"
    "  --window   play in a window of its own (also when started with no terminal\n"
    "             but a display)\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Usage: daxo --sheets (--pdf FILE | --print | --text) [options] [switches]\n"
    "Makes problem and answer sheets without a terminal, with the game's generator.\n"
    "  --count N               problems, 1 … 999 (default 10)\n"
    "  --digits D              digits of each problem, 4 … 29 (DAXO.CFG's, else 10)\n"
    "  --problem DIGITS        a given problem (repeatable; no random ones then)\n"
    "  --seed S                the generator's seed, 0 … 999999, instead of the clock\n"
    "  --answers               each problem sheet followed by its answer sheet\n"
    "  --answer-key            all answer sheets after all problem sheets\n"
    "  --hint none|0-9|rotate  the digit left visible, or one more on each problem\n"
    "  --style jis|oasys|nec|pseudo  the ruled lines (DAXO.CFG's, else jis)\n"
    "  --left                  sheets in column 1 instead of centred (PDF, print)\n"
    "  --per-page K            up to K sheets on one page where they fit (PDF, print)\n"
    "  --pdf FILE              the sheets as a PDF, laid out as the printer's\n"
    "  --print                 one job to the print queue, as the game prints\n"
    "  --text                  DAXO_Q.TXT / DAXO_A.TXT as the game's file action\n"
    "  --one-file-per-problem  with --text: DAXO_Q01.TXT … with DAXO_A pairs (99 at most)\n"
    "\n"
    "Usage: daxo --history [--digits D] [--chart FILE]\n"
    "Each game that ends adds a line to DAXO_LOG.CSV (DAXO_HISTORY=0 turns it off).\n"
    "  (nothing)     for each digit count: games, best time, median of the last 10,\n"
    "                mistakes per game, and the times of the last 30 games as a chart\n"
    "  --digits D    one digit count only, 4 … 29\n"
    "  --chart FILE  the times as a picture: FILE ending in .svg, .png or .pdf\n"
    "\n"
    "The terminal must be at least 80 x 25; DAXO_AMBIGUOUS_WIDTH=1 or 2 sets the width\n"
    "of the East Asian ambiguous characters when the terminal's own guess is wrong.\n"
    "With COLORTERM=truecolor (or 24bit) the screen is drawn in the DOS palette;\n"
    "DAXO_COLOURS=16 or 24bit chooses instead.\n"
    "The manual: man daxo.\n";

// A write past the file-size limit (ulimit -f) fails with EFBIG, as on a full
// disk, instead of ending the program; the terminal host tells that signal
// from one another process sends (terminal_signals.cpp).
void letFileSizeLimitsFailWrites() {
    struct sigaction was {};
    if (sigaction(SIGXFSZ, nullptr, &was) == 0 && was.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && (std::string_view(argv[1]) == "--sheets" || std::string_view(argv[1]) == "--history"))
        letFileSizeLimitsFailWrites();
    if (argc > 1 && std::string_view(argv[1]) == "--sheets")
        return daxo::sheetsCommand(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    if (argc > 1 && std::string_view(argv[1]) == "--history")
        return daxo::historyCommand(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    std::string tail;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--window") {
            window = true;
            continue;
        }
        if (arg == "--help" || arg == "/?" || arg == "--version") {
            std::string_view text = arg == "--version" ? Version : Usage;
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        if (!tail.empty()) tail += ' ';
        tail += arg;
    }
    if (const char* history = std::getenv("DAXO_HISTORY"); history && std::string_view(history) == "0")
        daxo::setGameLogEnabled(false);
    window = window || (!daxo::Terminal::available() && daxo::displayAvailable());
    if (!window && !daxo::Terminal::available()) {
        std::fputs("daxo: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    daxo::setCommandTail(daxo::utf8ToSjis(tail));
    if (window) {
        letFileSizeLimitsFailWrites();
        std::string error;
        daxo::Host* host = daxo::openWindowModuleHost(error);
        if (!host) {
            std::fprintf(stderr, "daxo: no window: %s\n", error.c_str());
            return 1;
        }
        daxo::setHost(host);
    } else {
        static daxo::TerminalHost host;
        daxo::setHost(&host);
    }
    daxo::programEntry();
}
