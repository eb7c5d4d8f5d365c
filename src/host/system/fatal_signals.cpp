/*
 * Runs one registered tidy-up function when a signal is about to end the process, then passes that
 * signal to dieOfSignal.
 */
#include "host/system/fatal_signals.h"

#include <csignal>
#include <initializer_list>

#include "host/system/die_of_signal.h"

namespace daxo::fatalSignals {

namespace {

void (*volatile tidyUpNow)() = nullptr;

void ending(int signal) {
    if (tidyUpNow) tidyUpNow();
    daxo::dieOfSignal(signal);
}

}  // namespace

void tidyUpBeforeDying(void (*tidyUp)()) {
    // Set before the first handler is installed, so a signal arriving during the loop already
    // finds it.
    tidyUpNow = tidyUp;
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ, SIGXCPU}) {
        struct sigaction action {
        }, before{};
        action.sa_handler = ending;
        sigemptyset(&action.sa_mask);
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

}  // namespace daxo::fatalSignals
