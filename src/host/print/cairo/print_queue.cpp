#include "host/print/cairo/print_queue.h"

#include <cups/cups.h>

#include <string>
#include <vector>

#include "host/print/print_process.h"

namespace daxo {

QueueState defaultQueueState() {
    // The server and the default are looked up afresh for every job, so that a
    // queue set up while the game runs is used.
    cupsSetServer(nullptr);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return QueueState::None;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    bool stopped = state && std::string_view(state) == "5";
    bool refusing = accepting && std::string_view(accepting) != "true";
    cupsFreeDests(1, dest);
    return stopped || refusing ? QueueState::NotReady : QueueState::Ready;
}

bool sendToQueue(std::string_view pdf, std::string_view media) {
    // Fixed arguments only: the queue is lp's default, the document comes on its standard input.
    const std::vector<std::string> lp = {"lp", "-s", "-t", "DAXO", "-o", "media=" + std::string(media)};
    ProgramResult result = runProgram(lp, pdf);
    return result.ran && result.exitCode == 0;
}

}  // namespace daxo
