#include "platform/waiting.h"

#include "platform/host.h"

namespace daxo::waiting {

namespace {

unsigned looks = 0;  // a bit for each kind of look that found nothing new since the last news

}  // namespace

void news() { looks = 0; }

void nothingNew(Looked what) {
    const unsigned bit = 1u << static_cast<unsigned>(what);
    const bool fullCircle = (looks & bit) != 0;
    looks |= bit;
    if (!fullCircle) {
        host().idle(WaitFor{});
        return;
    }
    auto looked = [](Looked l) { return (looks & 1u << static_cast<unsigned>(l)) != 0; };
    host().idle(WaitFor{looked(Looked::Keys), looked(Looked::Mouse), looked(Looked::Clock)});
}

}  // namespace daxo::waiting
