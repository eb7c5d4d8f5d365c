#include "platform/host/loadable_module.h"

#include <dlfcn.h>

#include <string>

#include "platform/host/executable_path.h"

// Fontconfig (loaded with the printing module) keeps allocations of its
// configuration parser for the life of the process.  In a build with
// LeakSanitizer they would be reported at the end of every run that printed a
// page, the game's and the tests' alike, and turn an ordinary exit into a
// failed one; elsewhere nothing calls this.  It is here, in the executable,
// because the sanitizer looks for it there and not in a loaded module.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace daxo {

namespace {

// The symbol of module name.so, looked for where the program is installed
// (the module folder, at the path fixed by the build relative to the
// executable's folder) and then beside the executable, as in the build tree;
// null when neither loads.  A loaded module stays loaded for the life of the
// process.
void* moduleSymbol(const char* name, const char* symbol) {
    std::string executable = executablePath();
    std::size_t slash = executable.rfind('/');
    if (slash == std::string::npos) return nullptr;
    std::string dir = executable.substr(0, slash + 1);
    for (const std::string& folder : {dir + DAXO_MODULE_DIR_FROM_EXECUTABLE + "/", dir}) {
        if (void* handle = ::dlopen((folder + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL))
            return ::dlsym(handle, symbol);
    }
    return nullptr;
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

}  // namespace daxo
