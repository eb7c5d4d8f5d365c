// The program in the web page: the switches come from the page's address
// (index.html?/M/B), the host is the browser's.
#include <string>

#include "frame/startup.h"
#include "host/console/unicode_text.h"
#include "host/web/browser_host.h"
#include "platform/host.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    daxo::setCommandTail(daxo::utf8ToSjis(tail));
    static daxo::BrowserHost host;
    daxo::setHost(&host);
    daxo::programEntry();
}
