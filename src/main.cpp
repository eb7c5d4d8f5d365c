// The program as started from a shell: the command tail, the real terminal host, the game.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/history_command.h"
#include "commands/messages.h"
#include "commands/program_options.h"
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

// A write past the file-size limit (ulimit -f) fails with EFBIG, as on a full
// disk, instead of ending the program; the terminal host tells that signal
// from one another process sends (terminal_signals.cpp).
void letFileSizeLimitsFailWrites() {
    // Only the default disposition is replaced: a handler set earlier, or an ignore inherited from
    // the parent process, stays as it is.
    struct sigaction was {};
    if (sigaction(SIGXFSZ, nullptr, &was) == 0 && was.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

int main(int argc, char** argv) {
    daxo::useReadersLanguage();
    // The signal is dealt with before either command can write. A game gets the same only on its
    // window path further down.
    if (argc > 1 && (std::string_view(argv[1]) == "--sheets" || std::string_view(argv[1]) == "--history"))
        letFileSizeLimitsFailWrites();
    // The command receives the words after its own name: for --sheets a b, argc is 4 and the span
    // holds 2 words; with nothing after --sheets it is empty.
    if (argc > 1 && std::string_view(argv[1]) == "--sheets")
        return daxo::sheetsCommand(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    if (argc > 1 && std::string_view(argv[1]) == "--history")
        return daxo::historyCommand(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    const std::optional<daxo::GameStart> start =
        daxo::parseGameWords(std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    // Status 2 stands for words that gave no start; status 1 below means that neither a terminal
    // nor a window could be had.
    if (!start) return 2;
    daxo::leaveReadersLanguage();
    if (start->kind != daxo::GameStart::Kind::Play) {
        const std::string text = start->kind == daxo::GameStart::Kind::Version
                                     ? std::string(Version)
                                     : daxo::usageText(DAXO_VERSION);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    bool window = start->window;
    // Only the exact text 0 switches the log off; an unset, empty or other value changes nothing
    // here.
    if (const char* history = std::getenv("DAXO_HISTORY"); history && std::string_view(history) == "0")
        daxo::setGameLogEnabled(false);
    // windowAsked keeps the player's own request, because window is widened next: with no terminal
    // but a display, window becomes true while windowAsked stays false, which selects the wording
    // if the window fails to open.
    const bool terminal = daxo::Terminal::available(), windowAsked = window;
    window = window || (!terminal && daxo::displayAvailable());
    if (!window && !terminal) {
        std::fputs(
            "daxo: no terminal and no display: standard input and output are not a terminal, and "
            "neither DISPLAY nor WAYLAND_DISPLAY is set\n",
            stderr);
        return 1;
    }
    daxo::setCommandTail(daxo::utf8ToSjis(start->tail));
    if (window) {
        letFileSizeLimitsFailWrites();
        std::string error;
        daxo::Host* host = daxo::openWindowModuleHost(error);
        if (!host) {
            std::fprintf(stderr, "daxo: %s: %s\n", windowAsked ? "no window" : "no terminal and no window",
                         error.c_str());
            return 1;
        }
        daxo::setHost(host);
    } else {
        // Static because setHost is given its address: the object outlives this block, and it is
        // constructed only when the terminal is chosen.
        static daxo::TerminalHost host;
        daxo::setHost(&host);
    }
    daxo::programEntry();
}
