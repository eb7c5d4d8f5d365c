/*
 * Puts the default action back before unblocking the signal, so a pending one cannot reach the old
 * handler.
 */
#include "host/system/die_of_signal.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace daxo {

void dieOfSignal(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    _exit(128 + signal);
}

}  // namespace daxo
