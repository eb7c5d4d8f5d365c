// The program as started from a shell: the command tail, the real terminal host, the game.
#include <cstdio>
#include <string>
#include <string_view>

#include "daxo_version.h"
#include "frame/startup.h"
#include "platform/host.h"
#include "platform/host/loadable_module.h"
#include "platform/host/terminal.h"
#include "platform/host/terminal_host.h"
#include "platform/host/unicode_text.h"
#include "platform/text.h"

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
    "The terminal must be at least 80 x 25; DAXO_AMBIGUOUS_WIDTH=1 or 2 sets the width\n"
    "of the East Asian ambiguous characters when the terminal's own guess is wrong.\n"
    "With COLORTERM=truecolor (or 24bit) the screen is drawn in the DOS palette;\n"
    "DAXO_COLOURS=16 or 24bit chooses instead.\n"
    "The manual: man daxo.\n";

}  // namespace

int main(int argc, char** argv) {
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
    window = window || (!daxo::Terminal::available() && daxo::displayAvailable());
    if (!window && !daxo::Terminal::available()) {
        std::fputs("daxo: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    daxo::setCommandTail(daxo::utf8ToSjis(tail));
    if (window) {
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
