#include "host/system/fatal_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace daxo::fatalSignals {

namespace {

void (*volatile tidyUpNow)() = nullptr;

void ending(int signal) {
    if (tidyUpNow) tidyUpNow();
    dieOf(signal);
}

}  // namespace

void dieOf(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    _exit(128 + signal);
}

void tidyUpBeforeDying(void (*tidyUp)()) {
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
