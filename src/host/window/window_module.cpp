// The window module: the host in a window of its own (SDL), loaded by the
// program only when it plays in a window.
#include <memory>
#include <string>

#include "host/window/window_host.h"
#include "host/window/window_opener.h"

extern "C" __attribute__((visibility("default"))) daxo::Host* daxo_window_open(std::string* error) {
    return daxo::WindowHost::open(*error).release();
}
