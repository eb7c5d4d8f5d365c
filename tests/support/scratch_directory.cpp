#include "support/scratch_directory.h"

#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace daxo {

ScratchDirectory::ScratchDirectory(std::string_view what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("daxo-" + std::string(what) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = string_ = pattern;
    // Readable by others, as a directory made with the usual umask: the private
    // print queue's back end writes below it as its own user.
    namespace fs = std::filesystem;
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace daxo
