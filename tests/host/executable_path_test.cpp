/*
 * Checks how the program finds its own file and how a bare command name is looked up along a
 * search path. Both tests move the process into a scratch folder, because relative results depend
 * on the current folder, and move it back afterwards.
 */
#include "host/system/executable_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_directory.h"

namespace daxo {
namespace {

namespace fs = std::filesystem;

// A fresh folder, and the test's current folder while it lasts.
class Folder {
public:
    Folder() { fs::current_path(scratch_.path()); }
    // Leaves the folder before scratch_ is destroyed, as members go only after this body has run.
    ~Folder() { fs::current_path(previous_); }
    fs::path operator/(const char* name) const { return scratch_ / name; }

private:
    // Initialised before the constructor's body changes folder, so it holds the place to return
    // to.
    fs::path previous_ = fs::current_path();
    ScratchDirectory scratch_{"path"};
};

TEST(ExecutablePathTest, NamesTheRunningProgramWhereverItIsStartedFrom) {
    Folder elsewhere;
    fs::path path = executablePath();
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_EQ(path.filename(), "daxo_tests");
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
}

// The shell's lookup of a command name, which finds the program on systems
// that record only the name it was started by.
TEST(ExecutablePathTest, CommandOnPathIsWhatTheShellWouldRun) {
    Folder dir;
    for (const char* sub : {"a", "b", "c"}) fs::create_directory(dir / sub);
    auto file = [&](const fs::path& p, fs::perms perms) {
        std::ofstream(p) << "#!/bin/sh\n";
        fs::permissions(p, perms);
    };
    file(dir / "a/daxo", fs::perms::owner_read | fs::perms::owner_write);  // not executable
    // Folders normally carry execute permission, so a lookup that tested only that would wrongly
    // stop here.
    fs::create_directory(dir / "b/daxo");                                  // a folder
    file(dir / "c/daxo", fs::perms::owner_all);
    const std::string a = (dir / "a").string(), b = (dir / "b").string(), c = (dir / "c").string();

    struct Case {
        const char* what;
        std::string name, searchPath, found;
    } cases[] = {
        {"the first executable file on the path", "daxo", a + ":" + b + ":" + c, c + "/daxo"},
        {"a name with a slash is taken as it is", "./daxo", c, "./daxo"},
        {"an absolute name too", "/opt/daxo", c, "/opt/daxo"},
        {"nothing when no folder has it", "daxo", a + ":" + b, ""},
        {"an empty path", "daxo", "", ""},
        {"no name", "", c, ""},
    };
    for (const Case& t : cases) EXPECT_EQ(commandOnPath(t.name, t.searchPath), t.found) << t.what;

    // Only c holds a runnable daxo, so "./daxo" can come only from the empty entry: a and b offer
    // nothing that qualifies.
    fs::current_path(dir / "c");
    EXPECT_EQ(commandOnPath("daxo", a + "::" + b), "./daxo") << "an empty entry is the current folder";
    EXPECT_EQ(commandOnPath("daxo", a + ":"), "./daxo") << "so is a trailing colon";
}

}  // namespace
}  // namespace daxo
