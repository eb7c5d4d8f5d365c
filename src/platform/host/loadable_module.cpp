#include "platform/host/loadable_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/host/executable_path.h"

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

// The symbol of module name.so, looked for where the program is installed
// (the module folder, at the path fixed by the build relative to the
// executable's folder) and then beside the executable, as in the build tree;
// null when neither loads (with the loader's reason in error, when asked).  A
// loaded module stays loaded for the life of the process.
void* moduleSymbol(const char* name, const char* symbol, std::string* error = nullptr) {
    std::string executable = executablePath();
    std::size_t slash = executable.rfind('/');
    if (slash == std::string::npos) return nullptr;
    std::string dir = executable.substr(0, slash + 1);
    std::string reason;
    for (const std::string& folder : {dir + DAXO_MODULE_DIR_FROM_EXECUTABLE + "/", dir}) {
        std::string path = folder + name + ".so";
        if (void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return ::dlsym(handle, symbol);
        const char* why = ::dlerror();
        // A module that is there but does not load says more than one that is missing.
        if (reason.empty() || ::access(path.c_str(), F_OK) == 0) reason = why ? why : "";
    }
    if (error) *error = reason;
    return nullptr;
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
