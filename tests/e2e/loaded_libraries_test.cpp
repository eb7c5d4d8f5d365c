// The real binary starts without the libraries of printing, sound and the
// window: they are the NEEDED entries of the modules beside it, those the build made,
// which it loads on first use.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace daxo::e2e {
namespace {

// The shared libraries an ELF file names as its direct dependencies.
std::vector<std::string> neededLibraries(const std::filesystem::path& file) {
    std::vector<std::string> needed;
    std::string command = "readelf -d '" + file.string() + "' 2>/dev/null";
    std::FILE* out = ::popen(command.c_str(), "r");
    if (!out) return needed;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        std::string text = line;
        if (text.find("(NEEDED)") == std::string::npos) continue;
        std::size_t open = text.find('['), close = text.find(']');
        if (open != std::string::npos && close > open)
            needed.push_back(text.substr(open + 1, close - open - 1));
    }
    ::pclose(out);
    return needed;
}

bool namesLibrary(const std::vector<std::string>& needed, const std::string& prefix) {
    for (const std::string& name : needed)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(RealBinary, LoadsThePrintingSoundAndWindowLibrariesOnlyThroughItsModules) {
    const std::filesystem::path binary = DAXO_BINARY;
    std::vector<std::string> program = neededLibraries(binary);
    ASSERT_TRUE(namesLibrary(program, "libc.so")) << "readelf found no dependencies of " << binary;
    for (const char* library :
         {"libcairo", "libfontconfig", "libcups", "libportaudio", "libasound", "libSDL2"})
        EXPECT_FALSE(namesLibrary(program, library)) << library;

    if (DAXO_PRINT_MODULE) {
        std::vector<std::string> print = neededLibraries(binary.parent_path() / "daxo_print.so");
        EXPECT_TRUE(namesLibrary(print, "libcairo"));
        EXPECT_TRUE(namesLibrary(print, "libcups"));
    }
    if (DAXO_SOUND_MODULE) {
        EXPECT_TRUE(namesLibrary(neededLibraries(binary.parent_path() / "daxo_sound.so"), "libportaudio"));
    }
    if (DAXO_WINDOW_MODULE) {
        EXPECT_TRUE(namesLibrary(neededLibraries(binary.parent_path() / "daxo_window.so"), "libSDL2"));
    }
}

}  // namespace
}  // namespace daxo::e2e
