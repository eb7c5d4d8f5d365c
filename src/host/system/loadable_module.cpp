#include "host/system/loadable_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/system/executable_path.h"

// Fontconfig (loaded with the printing module) keeps allocations of its
// configuration parser for the life of the process, and so does D-Bus
// (loaded with SDL by the window module) of its connection.  In a build with
// LeakSanitizer they would be reported at the end of every run that printed a
// page or opened the window, the game's and the tests' alike, and turn an
// ordinary exit into a failed one; elsewhere nothing calls this.  It is here,
// in the executable, because the sanitizer looks for it there and not in a
// loaded module.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
// Nor is the list of suppressions used said on standard error, where the
// commands' one-line summaries go.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace daxo {

void* moduleSymbol(const char* name, const char* symbol, std::string* error) {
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

}  // namespace daxo
