#include "platform/host.h"

namespace daxo {

namespace {
Host* currentHost = nullptr;
}

Host& host() { return *currentHost; }
void setHost(Host* h) { currentHost = h; }

}  // namespace daxo
