// The program in the web page: the switches come from the page's address
// (index.html?/M,/B, and --practice, --player NAME), the host is the
// browser's.  The timer is measured only while the page is seen, a page left
// for good saves the settings as the main menu's ESC does, and after each game
// the page's panel shows the map of the sums anew.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "frame/startup.h"
#include "frame/title.h"
#include "host/console/unicode_text.h"
#include "host/web/browser_host.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "record/facts.h"
#include "record/practice.h"
#include "state/settings.h"
#include "state/timing.h"

namespace {

daxo::BrowserHost* page = nullptr;
bool calibrating = false;

// A page opened in the background gets its timers a second apart: the count
// would be a hundredth of the true one.  The measure waits until the page is
// seen, and is taken again when the page is hidden before it ends.
void calibrateWhileSeen() {
    calibrating = true;
    page->preparing(true);
    for (;;) {
        page->waitUntilSeen();
        const int hides = page->hides();
        daxo::settings.timerAdjust = 0;
        daxo::calibrateTimer();
        if (page->hides() == hides) break;
    }
    page->preparing(false);
    calibrating = false;
}

void leaving() {
    if (!calibrating) daxo::saveSettingsOnLeaving();
}

EM_JS(void, daxo_js_show_facts, (const char* html), { daxoPage.showFacts(UTF8ToString(html)); });

// The page speaks Japanese, as the game does: the one text of the map's list.
constexpr daxo::Wording PageWording{[](const char* english) {
    return std::string_view(english) == "%s＋%s　%s s　%s/%s retried" ? "%s＋%s　%s 秒　%s/%s まちがい"
                                                                      : english;
}};

void showFacts() {
    const daxo::CellLog log =
        daxo::parseCellLog(daxo::readWholeLog(daxo::CellLogName).value_or(std::string()));
    const std::string html =
        daxo::factsHtml(daxo::factsOf(daxo::cellsOf(log, daxo::playerName())), PageWording);
    daxo_js_show_facts(html.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The page gives its address's words as one argument; the words of our own are taken out.
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        while (!arg.empty()) {
            const std::size_t end = arg.find(' ');
            if (end != 0) words.emplace_back(arg.substr(0, end));
            arg = end == std::string_view::npos ? std::string_view{} : arg.substr(end + 1);
        }
    }
    std::string tail;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--practice") {
            daxo::setPracticeRows(true);
        } else if (words[i] == "--player" && i + 1 < words.size()) {
            if (daxo::isPlayerName(words[++i])) daxo::setPlayerName(words[i]);
        } else {
            if (!tail.empty()) tail += ' ';
            tail += words[i];
        }
    }
    daxo::setCommandTail(daxo::utf8ToSjis(tail));
    static daxo::BrowserHost host;
    page = &host;
    host.onLeaving(leaving);
    daxo::setHost(&host);
    daxo::useTimerCalibration(calibrateWhileSeen);
    showFacts();
    daxo::setAfterGameRecorded(showFacts);
    daxo::programEntry();
}
