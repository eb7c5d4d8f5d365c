// What the program sees of the window before it loads the window module
// (daxo_window.so): whether there is a display, and the host in a window.
#pragma once

#include <string>

#include "platform/host.h"

namespace daxo {

// True when the environment names a display a window can be opened on
// (DISPLAY or WAYLAND_DISPLAY).
bool displayAvailable();

// The host in a window, from the window module; null, with the reason in
// error, when the module is missing or no window opens.
Host* openWindowModuleHost(std::string& error);

}  // namespace daxo

// The entry point the module exports.
extern "C" {
using DaxoWindowOpenEntry = daxo::Host* (*)(std::string* error);
}
