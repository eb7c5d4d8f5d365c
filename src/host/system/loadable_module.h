// Parts of the real host kept in loadable modules (in the module folder of an
// installed program, beside the executable in the build tree), so that the
// libraries only they need (printing, the sound device, the window) are loaded
// on first use and not at start-up.  Each part that has a module asks for its
// entry point here and knows its types itself (print/print_module.h,
// sound/fm_output.cpp, window/window_opener.h).
#pragma once

#include <string>

namespace daxo {

// The symbol of module name.so, looked for where the program is installed
// (the module folder, at the path fixed by the build relative to the
// executable's folder) and then beside the executable, as in the build tree;
// null when neither loads (with the loader's reason in error, when asked).  A
// loaded module stays loaded for the life of the process.
void* moduleSymbol(const char* name, const char* symbol, std::string* error = nullptr);

}  // namespace daxo
