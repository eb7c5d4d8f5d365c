// The program as started from a shell: the command tail, the real terminal host, the game.
#include <cstdio>
#include <string>
#include <string_view>

#include "daxo_version.h"
#include "frame/startup.h"
#include "platform/host.h"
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
    "Switches may be written in either case and override DAXO.CFG for this run.\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "The terminal must be at least 80 x 25; DAXO_AMBIGUOUS_WIDTH=1 or 2 sets the width\n"
    "of the East Asian ambiguous characters when the terminal's own guess is wrong.\n"
    "The manual: man daxo.\n";

}  // namespace

int main(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "--version") {
            std::string_view text = arg == "--help" ? Usage : Version;
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        if (i > 1) tail += ' ';
        tail += arg;
    }
    if (!daxo::Terminal::available()) {
        std::fputs("daxo: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    daxo::setCommandTail(daxo::utf8ToSjis(tail));
    static daxo::TerminalHost host;
    daxo::setHost(&host);
    daxo::programEntry();
}
