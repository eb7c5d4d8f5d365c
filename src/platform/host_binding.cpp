/*
 * Keeps the current host; setHost must supply one before anything calls host().
 */
#include "platform/files.h"
#include "platform/host.h"

namespace daxo {

namespace {
Host* currentHost = nullptr;
}

Host& host() { return *currentHost; }
void setHost(Host* h) {
    currentHost = h;
    if (h) h->onStop(closeFilesForStop);
}

}  // namespace daxo
