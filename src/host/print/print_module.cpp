/*
 * Looks up the module's entry point on the first call and keeps the answer, null included, for
 * later calls.
 */
#include "host/print/print_module.h"

#include "host/system/loadable_module.h"

namespace daxo {

const PrintModule* printModule() {
    static const PrintModule* module = [] {
        auto entry = reinterpret_cast<DaxoPrintModuleEntry>(moduleSymbol("daxo_print", "daxo_print_module"));
        return entry ? entry() : nullptr;
    }();
    return module;
}

}  // namespace daxo
