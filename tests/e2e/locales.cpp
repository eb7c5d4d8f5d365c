/*
 * Tries the locale, runs localedef if that fails, then tries again.
 */
#include "e2e/locales.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace daxo::e2e {

bool haveJapaneseLocale() {
    // The static initializer runs once per process, so later calls reuse the answer.
    static const bool there = [] {
        auto usable = [] {
            const char* before = std::setlocale(LC_MESSAGES, nullptr);
            // Copied because the next setlocale may overwrite the returned string.
            const std::string kept = before ? before : "C";
            const bool ok = std::setlocale(LC_MESSAGES, "ja_JP.UTF-8") != nullptr;
            std::setlocale(LC_MESSAGES, kept.c_str());
            return ok;
        };
        if (usable()) return true;
        return std::system("localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 >/dev/null 2>&1") == 0 && usable();
    }();
    return there;
}

}  // namespace daxo::e2e
