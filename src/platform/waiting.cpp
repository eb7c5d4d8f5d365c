#include "platform/waiting.h"

#include <array>
#include <cstddef>

#include "platform/host.h"

namespace daxo::waiting {

namespace {

unsigned looks = 0;  // a bit for each kind of look that found nothing new since the last news

// The places looked from since the last news.  A loop that looks from more
// places than these is taken to have come full circle once they are full.
std::array<LookPlace, 16> places;
std::size_t placeCount = 0;

// True when the place was looked from already since the news; else it is remembered.
bool lookedFromBefore(const LookPlace& where) {
    for (std::size_t i = 0; i < placeCount; ++i)
        if (places[i] == where) return true;
    if (placeCount == places.size()) return true;
    places[placeCount++] = where;
    return false;
}

}  // namespace

void news() {
    looks = 0;
    placeCount = 0;
}

void nothingNew(Looked what, const LookPlace& where) {
    looks |= 1u << static_cast<unsigned>(what);
    if (!lookedFromBefore(where)) {
        host().idle(WaitFor{});
        return;
    }
    auto looked = [](Looked l) { return (looks & 1u << static_cast<unsigned>(l)) != 0; };
    host().idle(WaitFor{looked(Looked::Keys), looked(Looked::Mouse), looked(Looked::Clock)});
}

}  // namespace daxo::waiting
