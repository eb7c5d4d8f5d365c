// The installed program finds its message catalogue from its own folder, as
// it finds its modules: under share/locale of its prefix, from any directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/locales.h"
#include "e2e/tmux_session.h"

namespace daxo::e2e {
namespace {

namespace fs = std::filesystem;

TEST(InstalledRealBinary, SpeaksJapaneseWithItsInstalledCatalogue) {
    const fs::path prefix = DAXO_INSTALLED_ROOT;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/locale/ja/LC_MESSAGES/daxo.mo"));
    if (!haveJapaneseLocale()) GTEST_SKIP() << "no ja_JP.UTF-8 locale, and localedef could not make it";
    PreparedDirectory elsewhere("");
    ProcessResult r = runProcess({"sh", "-c", "cd \"$0\" && exec \"$1\" --sheets --count 1", elsewhere.path(),
                                  (prefix / "bin/daxo").string()},
                                 "/dev/null", {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "daxo --sheets: --pdf ファイル、--print、--text のどれかが要ります\n");
}

}  // namespace
}  // namespace daxo::e2e
