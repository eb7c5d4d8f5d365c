/*
 * Checks the environment for a display and creates the window's host through an entry point looked
 * up by name at run time.
 */
#include "host/window/window_opener.h"

#include <cstdlib>
#include <string_view>

#include "host/system/loadable_module.h"

namespace daxo {

namespace {
bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}
}  // namespace

bool displayAvailable() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

Host* openWindowModuleHost(std::string& error) {
    // Set beforehand, so a failed lookup has a reason to show.
    error = "the window module daxo_window.so is missing";
    auto open =
        reinterpret_cast<DaxoWindowOpenEntry>(moduleSymbol("daxo_window", "daxo_window_open", &error));
    return open ? open(&error) : nullptr;
}

}  // namespace daxo
