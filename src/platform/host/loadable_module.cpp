#include "platform/host/loadable_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host.h"

// Fontconfig (loaded with the printing module) keeps allocations of its
// configuration parser for the life of the process, and so does D-Bus
// (loaded with SDL by the window module) of its connection.  In a build with
// LeakSanitizer they would be reported at the end of every run that printed a
// page or opened the window, the game's and the tests' alike, and turn an
// ordinary exit into a failed one; elsewhere nothing calls this.  It is here,
// in the executable, because the sanitizer looks for it there and not in a
// loaded module.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }

namespace daxo {

namespace {

// The directory of the running executable, with its trailing slash.
std::string executableDirectory() {
    std::string path(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return "";
    path.resize(static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

// The symbol of module name.so beside the executable; null when either is
// missing.  A loaded module stays loaded for the life of the process.
void* moduleSymbol(const char* name, const char* symbol, std::string* error = nullptr) {
    std::string dir = executableDirectory();
    if (dir.empty()) return nullptr;
    void* handle = ::dlopen((dir + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle && error) *error = ::dlerror();
    return handle ? ::dlsym(handle, symbol) : nullptr;
}

bool set(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

}  // namespace

const PrintModule* printModule() {
    static const PrintModule* module = [] {
        auto entry = reinterpret_cast<DaxoPrintModuleEntry>(moduleSymbol("daxo_print", "daxo_print_module"));
        return entry ? entry() : nullptr;
    }();
    return module;
}

FmOutput* openSoundModuleDevice() {
    static const DaxoSoundOpenEntry open =
        reinterpret_cast<DaxoSoundOpenEntry>(moduleSymbol("daxo_sound", "daxo_sound_open"));
    return open ? open() : nullptr;
}

bool displayAvailable() { return set("DISPLAY") || set("WAYLAND_DISPLAY"); }

Host* openWindowModuleHost(std::string& error) {
    error = "the window module daxo_window.so is missing";
    auto open =
        reinterpret_cast<DaxoWindowOpenEntry>(moduleSymbol("daxo_window", "daxo_window_open", &error));
    return open ? open(&error, closeFilesForStop) : nullptr;
}

}  // namespace daxo
