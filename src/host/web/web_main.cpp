// The program in the web page: the switches come from the page's address
// (index.html?/M,/B), the host is the browser's.  The timer is measured only
// while the page is seen, and a page left for good saves the settings as the
// main menu's ESC does.
#include <string>

#include "frame/startup.h"
#include "frame/title.h"
#include "host/console/unicode_text.h"
#include "host/web/browser_host.h"
#include "platform/host.h"
#include "platform/text.h"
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

}  // namespace

int main(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    daxo::setCommandTail(daxo::utf8ToSjis(tail));
    static daxo::BrowserHost host;
    page = &host;
    host.onLeaving(leaving);
    daxo::setHost(&host);
    daxo::useTimerCalibration(calibrateWhileSeen);
    daxo::programEntry();
}
