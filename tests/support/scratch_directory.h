// The one way a test gets a place on disk: a fresh directory of its own,
// daxo-<what>-XXXXXX in the system's temporary directory (TMPDIR), removed with
// everything in it when the ScratchDirectory goes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace daxo {

class ScratchDirectory {
public:
    // what names the directory after its use, for whoever finds one left behind.
    explicit ScratchDirectory(std::string_view what = "test");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::string& string() const { return string_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::string string_;
};

}  // namespace daxo
