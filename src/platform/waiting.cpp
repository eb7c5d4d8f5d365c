#include "platform/waiting.h"

#include "platform/host.h"

namespace daxo::waiting {

namespace {

struct Watch {
    bool looked = false;  // an empty look since the last news
    WaitFor what;
};
Watch watch;

}  // namespace

void news() { watch = Watch{}; }

void nothingNew(Looked what) {
    const bool looping = watch.looked;
    watch.looked = true;
    (what == Looked::Keys    ? watch.what.keys
     : what == Looked::Mouse ? watch.what.mouse
                             : watch.what.clockSecond) = true;
    host().idle(looping ? watch.what : WaitFor{});
}

}  // namespace daxo::waiting
