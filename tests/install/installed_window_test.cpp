// The window as installed: the desktop entry and its icon, and the installed
// program opening its window with the installed module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/window_session.h"

namespace daxo::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path Prefix = DAXO_INSTALLED_ROOT;

// A file that cannot be opened gives an empty string, so a missing desktop entry or icon fails the
// checks on its contents.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads four bytes, highest first: 00 00 01 00 gives 1 << 8 = 256. The cast through unsigned char
// keeps bytes above 0x7F from being sign-extended into the higher bits, and at() throws if the
// string ends too early.
std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s.at(at + i)));
    };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

TEST(InstalledRealWindow, TheDesktopEntryStartsTheWindowWithItsIcon) {
    const std::string entry = bytesOf(Prefix / "share/applications/daxo.desktop");
    // The newlines on both sides make each search match a whole line, so a longer value after the
    // same beginning does not pass.
    EXPECT_NE(entry.find("\nExec=daxo --window\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=daxo\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nTerminal=false\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nCategories=Education;Math;\n"), std::string::npos) << "one main category";
    const std::string icon = bytesOf(Prefix / "share/icons/hicolor/256x256/apps/daxo.png");
    // 24 bytes reach to the end of the height: the signature takes 0 to 7, the width 16 to 19, the
    // height 20 to 23.
    ASSERT_GE(icon.size(), 24u);
    EXPECT_EQ(icon.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bigEndian(icon, 16), 256u);  // the size its folder names
    EXPECT_EQ(bigEndian(icon, 20), 256u);
    EXPECT_EQ(icon.at(25), 6) << "RGBA: its corners are transparent";

    // The file checks come first so that they still run where no display can be started; only the
    // window part is skipped.
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << x.error();
    WindowRun run(x, {"--window", "/L20"}, {}, (Prefix / "bin/daxo").string());
    ASSERT_TRUE(run.waitForText("[ESC]...おわり")) << run.errorOutput();
    ASSERT_FALSE(run.window().empty());
    run.key("Escape");
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitStatus(), 0) << run.errorOutput();
}

}  // namespace
}  // namespace daxo::e2e
