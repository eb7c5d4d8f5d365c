#include "commands/messages.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <string>

#include "host/system/executable_path.h"

namespace daxo {

namespace {

constexpr const char* Domain = "daxo";

}  // namespace

void useReadersLanguage() {
    std::setlocale(LC_MESSAGES, "");
    // The system's own messages (strerror) in UTF-8, as every text of ours.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::string executable = executablePath();
    const std::string dir = executable.substr(0, executable.rfind('/') + 1);
    // Installed, the catalogue is under share/locale; in the build tree, beside the program.
    for (const std::string& folder : {dir + DAXO_LOCALE_DIR_FROM_EXECUTABLE, dir + "locale"}) {
        if (::access((folder + "/ja/LC_MESSAGES/daxo.mo").c_str(), R_OK) == 0) {
            bindtextdomain(Domain, folder.c_str());
            break;
        }
    }
    bind_textdomain_codeset(Domain, "UTF-8");
}

void leaveReadersLanguage() { std::setlocale(LC_ALL, "C"); }

const char* tr(const char* english) { return dgettext(Domain, english); }

const char* trn(const char* one, const char* many, unsigned long n) {
    return dngettext(Domain, one, many, n);
}

}  // namespace daxo
