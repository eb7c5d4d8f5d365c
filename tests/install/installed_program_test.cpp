// The program as installed: ctest first installs the build with the prefix
// /usr into a DESTDIR of its own (the fixture install_into_destdir), laid out
// as the package lays it out, and these tests run what was installed there,
// found on the PATH and started from directories of their own, as its user
// would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

namespace fs = std::filesystem;

const fs::path Prefix = DAXO_INSTALLED_ROOT;
const fs::path Source = fs::path(__FILE__).parent_path().parent_path().parent_path();

std::string pathWithTheInstalledProgram() {
    const char* path = std::getenv("PATH");
    return (Prefix / "bin").string() + ":" + (path ? path : "/usr/bin:/bin");
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The files a process has mapped, from /proc/<pid>/maps.
std::string mappedFiles(int pid) { return bytesOf("/proc/" + std::to_string(pid) + "/maps"); }

TEST(InstalledRealBinary, VersionAndHelpNeedNoTerminal) {
    PreparedDirectory elsewhere("");
    ProcessResult version = runProcess({"sh", "-c", "cd \"$0\" && exec daxo --version", elsewhere.path()},
                                       "/dev/null", {{"PATH", pathWithTheInstalledProgram()}});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "DAXO " DAXO_VERSION "\n");

    ProcessResult help = runProcess({(Prefix / "bin/daxo").string(), "--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_EQ(help.out.rfind("DAXO " DAXO_VERSION " ", 0), 0u) << help.out;
}

// Started by name from a directory of its own, the installed program finds
// both modules in its module folder (nothing is beside it in bin/): the
// answer sheet becomes DAXO_PRN.PDF there, and the start signal of a game
// with FM tones loads the sound module (silent where there is no device).
TEST(InstalledRealBinary, FindsItsModulesFromAnyDirectory) {
    if (!DAXO_PRINT_MODULE) GTEST_SKIP() << "built without the printing module, so nothing prints a PDF";
    ASSERT_FALSE(fs::exists(Prefix / "bin/daxo_print.so"));
    PreparedDirectory cwd("");
    DaxoRun run("/L1000 /B",
                inDirectory(cwd.path(), {{"PATH", pathWithTheInstalledProgram()}, {"DAXO_PRINTER", "pdf"}}),
                {}, "daxo");
    const TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();
    s.sendKeys("Tab");
    ASSERT_TRUE(s.waitFor("問題の数列=>")) << s.screen();
    for (const char* key : {"Right", "Right", "Right", "Enter"}) s.sendKeys(key);
    ASSERT_TRUE(s.waitFor("答えの印刷◆")) << s.screen();
    s.sendKeys("Enter");

    const fs::path pdf = fs::path(cwd.path()) / "DAXO_PRN.PDF";
    ASSERT_TRUE(eventually([&] { return bytesOf(pdf).rfind("%PDF-", 0) == 0; })) << s.screen();
    ProcessResult info;
    ASSERT_TRUE(eventually([&] {
        info = runProcess({"pdfinfo", pdf.string()});
        return info.exitCode == 0;
    })) << info.err;
    std::istringstream fields(info.out);
    std::string field;
    int pages = 0;
    while (fields >> field)
        if (field == "Pages:") fields >> pages;
    EXPECT_EQ(pages, 1) << info.out;
    const std::string modules = (Prefix / DAXO_INSTALLED_MODULES).lexically_normal().string();
    EXPECT_NE(mappedFiles(run.pid()).find(modules + "/daxo_print.so"), std::string::npos);

    ASSERT_TRUE(s.waitFor("DAXO_PRN.PDF に保存しました。")) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("問題の数列=>")) << "the print/file menu is back\n" << s.screen();
    s.sendKeys("Escape");
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("？")) << "the first cell of the game, after the start signal\n" << s.screen();
    EXPECT_NE(mappedFiles(run.pid()).find(modules + "/daxo_sound.so"), std::string::npos);
    s.sendKeys("Escape");
    ASSERT_TRUE(s.waitFor("[実行]をおして")) << "the game stopped\n" << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();
    expectAnOrdinaryEndFromTheMainMenu(run);
}

struct ManualCase {
    const char* name;
    const char* page;  // under share/man
    std::vector<std::string> headings;
};

void PrintTo(const ManualCase& c, std::ostream* os) { *os << c.name; }

class InstalledManualPage : public ::testing::TestWithParam<ManualCase> {};

// groff with every warning on, as man-db runs it (preconv first, for the
// Japanese page; plain text out), and man -l itself: no warning, and the
// page's sections.
TEST_P(InstalledManualPage, RendersWithoutWarnings) {
    const ManualCase& c = GetParam();
    const fs::path page = Prefix / "share/man" / c.page;
    ASSERT_TRUE(fs::exists(page)) << page;

    ProcessResult groff =
        runProcess({"sh", "-c", "gzip -dc \"$0\" | groff -k -man -Tutf8 -ww -P-bcou", page.string()},
                   "/dev/null", {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(groff.exitCode, 0);
    EXPECT_EQ(groff.err, "");
    ProcessResult man = runProcess({"man", "--warnings=w", "-l", page.string()}, "/dev/null",
                                   {{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "80"}, {"MANPAGER", "cat"}});
    EXPECT_EQ(man.exitCode, 0);
    EXPECT_EQ(man.err, "");
    for (const std::string& text : {groff.out, man.out}) {
        EXPECT_NE(text.find("DAXO " DAXO_VERSION), std::string::npos) << "the version in the footer\n"
                                                                      << text;
        for (const std::string& heading : c.headings)
            EXPECT_NE(text.find("\n" + heading + "\n"), std::string::npos) << heading << "\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, InstalledManualPage,
    ::testing::Values(ManualCase{"English",
                                 "man6/daxo.6.gz",
                                 {"SYNOPSIS", "OPTIONS", "KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS"}},
                      ManualCase{"Japanese",
                                 "ja/man6/daxo.6.gz",
                                 {"書式", "オプション", "キー", "ファイル", "環境変数", "終了ステータス"}}),
    [](const ::testing::TestParamInfo<ManualCase>& p) { return std::string(p.param.name); });

TEST(InstalledDocumentation, TheReadmeTheFaithfulRulesAndTheCopyright) {
    const fs::path doc = Prefix / "share/doc/daxo";
    EXPECT_EQ(bytesOf(doc / "README.md"), bytesOf(Source / "README.md"));
    EXPECT_EQ(bytesOf(doc / "faithful.md"), bytesOf(Source / "docs/faithful.md"));
    EXPECT_EQ(bytesOf(doc / "copyright").rfind("Format: https://www.debian.org/doc/packaging-manuals/", 0),
              0u);
}

}  // namespace
}  // namespace daxo::e2e
