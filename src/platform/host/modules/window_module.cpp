// The window module: the host in a window of its own (SDL), loaded by the
// program only when it plays in a window.
#include <memory>
#include <string>

#include "platform/host/loadable_module.h"
#include "platform/host/window_host.h"

extern "C" __attribute__((visibility("default"))) daxo::Host* daxo_window_open(std::string* error,
                                                                               void (*closeFiles)()) {
    return daxo::WindowHost::open(*error, closeFiles).release();
}
