/*
 * Drives the posixFiles calls against real files in a fresh temporary directory for each test,
 * checking both what a call returns and what is then on disk. Descriptors come from open,
 * openReplacing or openAppend, go through write, and end in close or closeReplacing; a replacement
 * reaches its final name only at a closeReplacing that keeps it. Many tests first plant something
 * else at the output name, such as a directory, a FIFO or a link, and expect a refusal that leaves
 * the old bytes alone. Counts of directory entries show whether a temporary file was left behind.
 */
#include "host/system/posix_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace daxo {
namespace {

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen letters over the six X's, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/daxo-files-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    // remove_all deletes a symbolic link itself and never what it points to, so planted links go
    // with the directory.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    // Follows a link at the name. A missing file gives the same empty string as an empty one, so a
    // test that must tell them apart needs another check as well.
    std::string contents(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

TEST_F(PosixFiles, OnlyOrdinaryFilesAreRegular) {
    std::ofstream(path("DAXO.CFG")) << "x";
    std::filesystem::create_directory(path("DIR.TXT"));
    ASSERT_EQ(mkfifo(path("PIPE.TXT").c_str(), 0600), 0);
    EXPECT_EQ(posixFiles::kind(path("DAXO.CFG")), FileKind::Regular);
    EXPECT_EQ(posixFiles::kind(path("DIR.TXT")), FileKind::Other);
    EXPECT_EQ(posixFiles::kind(path("PIPE.TXT")), FileKind::Other);
    EXPECT_EQ(posixFiles::kind(path("NONE.TXT")), FileKind::Missing);
    // The length 10 keeps all of the string: eight characters, the NUL and the x. Without it the
    // constructor would stop at the NUL.
    EXPECT_EQ(posixFiles::kind(std::string("DAXO.CFG\0x", 10)), FileKind::Missing);
}

TEST_F(PosixFiles, WhatIsNotAnOrdinaryFileDoesNotOpen) {
    std::filesystem::create_directory(path("DIR.TXT"));
    ASSERT_EQ(mkfifo(path("PIPE.TXT").c_str(), 0600), 0);
    for (bool forWrite : {false, true}) {
        EXPECT_EQ(posixFiles::open(path("DIR.TXT"), forWrite), -1);
        // Nobody holds the other end of the FIFO, so a plain blocking open would wait here forever
        // and the test would hang rather than fail.
        EXPECT_EQ(posixFiles::open(path("PIPE.TXT"), forWrite), -1) << "and returns at once";
    }
    EXPECT_EQ(posixFiles::open(path("NONE.TXT"), false), -1);
}

TEST_F(PosixFiles, WriteEmptiesTheOldFileReadGivesItBack) {
    // The old content has 25 bytes and the new one 5, so a file that was not emptied would still
    // show the old tail.
    std::ofstream(path("DAXO_Q.TXT")) << "an old and longer content";
    int w = posixFiles::open(path("DAXO_Q.TXT"), true);
    ASSERT_GE(w, 0);
    EXPECT_TRUE(posixFiles::write(w, "new\r\n"));
    EXPECT_TRUE(posixFiles::close(w, true));
    EXPECT_EQ(contents("DAXO_Q.TXT"), "new\r\n");

    int r = posixFiles::open(path("DAXO_Q.TXT"), false);
    ASSERT_GE(r, 0);
    char buffer[16];
    // The first read takes all 5 bytes although the buffer has room for 16; the second gives 0 for
    // the end of the file, not an error.
    EXPECT_EQ(posixFiles::read(r, buffer, sizeof buffer), 5);
    EXPECT_EQ(posixFiles::read(r, buffer, sizeof buffer), 0);
    EXPECT_TRUE(posixFiles::close(r, false));
}

// lstat reports on a link itself, which lets the tests see whether a link is still a link. A
// failure gives 0, which matches no file type, so S_ISLNK is then false.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(PosixFiles, AReplacingFileTakesTheOldPlaceWithItsModeOnlyWhenKept) {
    std::ofstream(path("DAXO.CFG")) << "old";
    ASSERT_EQ(chmod(path("DAXO.CFG").c_str(), 0640), 0);
    int discarded = posixFiles::openReplacing(path("DAXO.CFG"), false);
    ASSERT_GE(discarded, 0);
    EXPECT_TRUE(posixFiles::write(discarded, "half"));
    // False as the second argument drops the new file, and the result is false too, since nothing
    // was replaced.
    EXPECT_FALSE(posixFiles::closeReplacing(discarded, false));
    EXPECT_EQ(contents("DAXO.CFG"), "old");

    int kept = posixFiles::openReplacing(path("DAXO.CFG"), false);
    ASSERT_GE(kept, 0);
    EXPECT_TRUE(posixFiles::write(kept, "new"));
    EXPECT_EQ(contents("DAXO.CFG"), "old") << "in place only once closed";
    EXPECT_TRUE(posixFiles::closeReplacing(kept, true));
    EXPECT_EQ(contents("DAXO.CFG"), "new");
    // The mask removes the file type bits and leaves the permissions. The new content sits in a
    // new file, so 0640 has to be carried over from the old one.
    EXPECT_EQ(modeOf(path("DAXO.CFG")) & 07777, 0640u);
    // The iterator skips "." and "..", so 1 means that only DAXO.CFG is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file is left";
}

TEST_F(PosixFiles, TwoReplacementsAtOnceEachEndWhole) {
    std::ofstream(path("DAXO.CFG")) << "old";
    int first = posixFiles::openReplacing(path("DAXO.CFG"), false);
    // Opened before the first is closed, so both are under way together and need separate
    // temporary files. The first text has 30 bytes and the second 8; in a shared file they would
    // overwrite one another. The one closed last stays in place.
    int second = posixFiles::openReplacing(path("DAXO.CFG"), false);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_TRUE(posixFiles::write(first, "first, the longer of the two\r\n"));
    EXPECT_TRUE(posixFiles::write(second, "second\r\n"));
    EXPECT_TRUE(posixFiles::closeReplacing(first, true));
    EXPECT_EQ(contents("DAXO.CFG"), "first, the longer of the two\r\n");
    EXPECT_TRUE(posixFiles::closeReplacing(second, true));
    EXPECT_EQ(contents("DAXO.CFG"), "second\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// Every way an output file is written; true when it was.
struct Way {
    // Shown when an expectation fails, to tell which way of the loop it was.
    const char* name;
    std::function<bool(const std::string&)> writes;
};

std::vector<Way> waysOfWriting() {
    return {
        {"open for writing", [](const std::string& p) { return posixFiles::open(p, true) >= 0; }},
        {"replacing", [](const std::string& p) { return posixFiles::openReplacing(p, false) >= 0; }},
        {"whole, replaced",
         [](const std::string& p) {
             // Compared with NotCreated and not with Written, so a write that began and then
             // failed also counts as having touched the name.
             return posixFiles::writeWhole(p, "x", false) != posixFiles::WholeFile::NotCreated;
         }},
        {"whole, appended",
         [](const std::string& p) {
             return posixFiles::writeWhole(p, "x", true) != posixFiles::WholeFile::NotCreated;
         }},
    };
}

// Given a link planted at its name.
TEST_F(PosixFiles, NothingIsWrittenThroughALink) {
    const std::string victim = path("victim");
    std::ofstream(victim) << "someone else's";
    for (const Way& way : waysOfWriting()) {
        // Clears what the previous round left, as create_symlink throws when the name exists.
        // remove takes away the link, not the victim.
        std::filesystem::remove(path("DAXO_Q.TXT"));
        std::filesystem::create_symlink(victim, path("DAXO_Q.TXT"));
        EXPECT_FALSE(way.writes(path("DAXO_Q.TXT"))) << way.name;
        EXPECT_EQ(contents("victim"), "someone else's") << way.name;
        // Putting a new file in the link's place would leave the victim's bytes intact as well;
        // only the type at the name shows that it did not happen.
        EXPECT_TRUE(S_ISLNK(modeOf(path("DAXO_Q.TXT")))) << way.name;
    }
    // The two entries are the victim and the link.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no temporary file is left";
}

// A second name of someone else's file, linked under an output name: no way of
// writing empties it or adds to it, and the message says why.
TEST_F(PosixFiles, NothingIsWrittenThroughAHardLink) {
    const std::string victim = path("victim");
    std::ofstream(victim) << "someone else's";
    std::vector<Way> ways = waysOfWriting();
    // Added only here: with true, openReplacing follows a symbolic link, so it would not belong
    // among the ways that must refuse one. A hard link is to be refused even then.
    ways.push_back({"replacing through a link",
                    [](const std::string& p) { return posixFiles::openReplacing(p, true) >= 0; }});
    for (const Way& way : ways) {
        std::filesystem::remove(path("DAXO_Q01.TXT"));
        std::filesystem::create_hard_link(victim, path("DAXO_Q01.TXT"));
        EXPECT_FALSE(way.writes(path("DAXO_Q01.TXT"))) << way.name;
        EXPECT_EQ(contents("victim"), "someone else's") << way.name;
        // Had the output name been replaced by a new file, the victim would keep its bytes but its
        // count would fall to 1.
        EXPECT_EQ(std::filesystem::hard_link_count(victim), 2u) << way.name;
        EXPECT_NE(posixFiles::lastFault().find("not a plain file of its own"), std::string::npos) << way.name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "no temporary file is left";
}

// Another user's link in a sticky folder that everyone may write (as /tmp) is
// not followed, as the kernel's protected_symlinks would not; the player's own is.
TEST_F(PosixFiles, ASettingsLinkOfAnotherUserInASharedFolderIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "giving a link another owner needs root";
    std::filesystem::create_directory(path("shared"));
    // 01777 is the sticky bit, 01000, and read, write and search for everyone.
    ASSERT_EQ(chmod(path("shared").c_str(), 01777), 0);
    std::ofstream(path("profile")) << "the player's own file";
    std::filesystem::create_symlink(path("profile"), path("shared/DAXO.CFG"));
    // lchown changes the owner of the link and not of the file it points to. The number 1001 need
    // not belong to an account; it only has to differ from the effective user, who is root here.
    ASSERT_EQ(lchown(path("shared/DAXO.CFG").c_str(), 1001, 1001), 0);
    EXPECT_EQ(posixFiles::openReplacing(path("shared/DAXO.CFG"), true), -1);
    EXPECT_EQ(contents("profile"), "the player's own file");

    // The same link in the same folder, with only its owner changed, so the owner alone decides
    // between the refusal above and the success below.
    ASSERT_EQ(lchown(path("shared/DAXO.CFG").c_str(), geteuid(), getegid()), 0);
    int own = posixFiles::openReplacing(path("shared/DAXO.CFG"), true);
    ASSERT_GE(own, 0) << "the player's own link is followed";
    EXPECT_TRUE(posixFiles::write(own, "new"));
    EXPECT_TRUE(posixFiles::closeReplacing(own, true));
    EXPECT_EQ(contents("profile"), "new");

    ASSERT_EQ(lchown(path("shared/DAXO.CFG").c_str(), 1001, 1001), 0);
    // The link belongs to the other user again, but the folder has lost its sticky bit, the second
    // condition for a refusal.
    ASSERT_EQ(chmod(path("shared").c_str(), 0777), 0);
    own = posixFiles::openReplacing(path("shared/DAXO.CFG"), true);
    ASSERT_GE(own, 0) << "outside a sticky folder any link is followed";
    // Only the opening matters here, so the new file is dropped and the profile keeps its content.
    posixFiles::closeReplacing(own, false);
}

// Made read-only by the player, a file is not replaced even by root, who could write it.
TEST_F(PosixFiles, AReadOnlyFileIsNotReplaced) {
    std::ofstream(path("DAXO.CFG")) << "old";
    // Permission bits do not stop root from opening the file, and a rename asks only for rights on
    // the directory, so the refusal has to come from looking at the mode.
    ASSERT_EQ(chmod(path("DAXO.CFG").c_str(), 0444), 0);
    EXPECT_EQ(posixFiles::openReplacing(path("DAXO.CFG"), true), -1);
    EXPECT_EQ(contents("DAXO.CFG"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// The new file's name beside one of the longest names a file may have.
TEST_F(PosixFiles, ALongNameIsReplacedToo) {
    // With ".pdf" the name is exactly NAME_MAX bytes, on Linux 251 + 4 = 255. A temporary name
    // made by adding anything to it would be too long to create.
    const std::string name(NAME_MAX - 4, 'q');
    std::ofstream(path(name + ".pdf")) << "old";
    int fd = posixFiles::openReplacing(path(name + ".pdf"), false);
    ASSERT_GE(fd, 0) << posixFiles::lastFault();
    EXPECT_TRUE(posixFiles::write(fd, "new"));
    EXPECT_TRUE(posixFiles::closeReplacing(fd, true));
    EXPECT_EQ(contents(name + ".pdf"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// In a child under a file-size limit (SIGXFSZ ignored, as the program does):
// an append that does not fit is cut back off, and the file ends where it did.
TEST_F(PosixFiles, AnAppendThatFailsLeavesNoFragment) {
    const std::string before = "date,time\r\n2026-12-21,10:00\r\n";
    for (const char* name : {"DAXO_LOG.CSV", "DAXO_PRN.TXT"}) {
        SCOPED_TRACE(name);
        std::ofstream(path(name), std::ios::binary) << before;
        const bool log = std::string(name) == "DAXO_LOG.CSV";
        // The limit holds for a whole process, and without privileges a lowered hard limit cannot
        // be raised again, so it is set in a child that ends afterwards.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // By default the signal would kill the child; when it is ignored, the write fails with
            // an error that can be reported.
            std::signal(SIGXFSZ, SIG_IGN);
            // The old content has 29 bytes, so the limit is 49. Of the 100 new bytes 20 still fit,
            // which makes sure that there is a fragment to cut off.
            rlimit limit{before.size() + 20, before.size() + 20};
            setrlimit(RLIMIT_FSIZE, &limit);
            const std::string line(100, 'x');
            bool written;
            if (log) {
                AppendStart start;
                int fd = posixFiles::openAppend(path(name), start);
                written = fd >= 0 && posixFiles::write(fd, line);
                if (fd >= 0) posixFiles::close(fd, false);
            } else {
                written = posixFiles::writeWhole(path(name), line, true) == posixFiles::WholeFile::Written;
            }
            // Read after the close, so closing must not replace the reason kept from the failed
            // write.
            const bool said = posixFiles::lastFault() == "File too large";
            // _exit leaves without running the exit handlers or flushing the buffers copied from
            // the parent. The status is the child's only report, as a failed EXPECT in it would
            // not reach the parent's results.
            _exit(!written && said ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write failed, saying why";
        EXPECT_EQ(contents(name), before);
    }
}

// A second copy opening the log while the first has it open waits for the
// first one's line, so a new log gets one header.
TEST_F(PosixFiles, TwoCopiesStartingALogAtOnceFindOneAnother) {
    AppendStart first;
    int fd = posixFiles::openAppend(path("DAXO_LOG.CSV"), first);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(first.isNew);
    AppendStart second;
    int secondFd = -1;
    // The thread writes secondFd and second through references, so they may be read only after
    // join.
    std::thread other([&] { secondFd = posixFiles::openAppend(path("DAXO_LOG.CSV"), second); });
    // Gives the thread time to reach openAppend while the log is still empty. Had it not waited
    // there, it would have found a new log and isNew would be true.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(posixFiles::write(fd, "header\r\nline\r\n"));
    EXPECT_TRUE(posixFiles::close(fd, false));
    other.join();
    ASSERT_GE(secondFd, 0);
    EXPECT_FALSE(second.isNew) << "the first one's header is there";
    EXPECT_TRUE(posixFiles::close(secondFd, false));
}

TEST_F(PosixFiles, ThroughALinkTheLinkStaysAndItsTargetIsReplaced) {
    std::filesystem::create_directory(path("home"));
    std::ofstream(path("home/daxo.cfg")) << "old";
    ASSERT_EQ(chmod(path("home/daxo.cfg").c_str(), 0600), 0);
    // A relative target counts from the directory of the link, not from the current one, so
    // openReplacing has to resolve it that way.
    std::filesystem::create_symlink("home/daxo.cfg", path("DAXO.CFG"));
    int fd = posixFiles::openReplacing(path("DAXO.CFG"), true);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(posixFiles::write(fd, "new"));
    EXPECT_TRUE(posixFiles::closeReplacing(fd, true));
    EXPECT_TRUE(S_ISLNK(modeOf(path("DAXO.CFG"))));
    EXPECT_EQ(contents("home/daxo.cfg"), "new");
    EXPECT_EQ(modeOf(path("home/daxo.cfg")) & 07777, 0600u);
    // The directory of the target is counted, because the new file takes its place there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("home")), {}), 1);

    std::filesystem::create_symlink("nowhere", path("GONE.CFG"));
    EXPECT_EQ(posixFiles::openReplacing(path("GONE.CFG"), true), -1) << "a link to nothing is not followed";
}

TEST_F(PosixFiles, WhatIsNotARegularFileIsNotReplaced) {
    std::filesystem::create_directory(path("DIR.TXT"));
    ASSERT_EQ(mkfifo(path("PIPE.TXT").c_str(), 0600), 0);
    for (const char* name : {"DIR.TXT", "PIPE.TXT"}) {
        // Allowing links does not widen what may be replaced: a directory or a FIFO is still
        // refused.
        EXPECT_EQ(posixFiles::openReplacing(path(name), true), -1) << name;
        EXPECT_EQ(posixFiles::writeWhole(path(name), "x", false), posixFiles::WholeFile::NotCreated) << name;
        EXPECT_EQ(posixFiles::writeWhole(path(name), "x", true), posixFiles::WholeFile::NotCreated) << name;
    }
}

TEST_F(PosixFiles, ALogIsAppendedToOnlyAsAPlainFileOfItsOwn) {
    std::ofstream(path("target.csv")) << "kept\n";
    std::filesystem::create_symlink(path("target.csv"), path("symlink.csv"));
    std::filesystem::create_hard_link(path("target.csv"), path("hardlink.csv"));
    std::filesystem::create_directory(path("dir.csv"));
    ASSERT_EQ(mkfifo(path("pipe.csv").c_str(), 0600), 0);
    // The first two names lead to the same target.csv, so the one check after the loop covers
    // both.
    for (const char* name : {"symlink.csv", "hardlink.csv", "dir.csv", "pipe.csv"}) {
        AppendStart start;
        EXPECT_EQ(posixFiles::openAppend(path(name), start), -1) << name;
    }
    EXPECT_EQ(contents("target.csv"), "kept\n");

    struct Case {
        const char* name;
        // Empty means that the file is not created at all, so openAppend has to make it.
        std::string before;
        // lineOpen tells that the last line has no line end yet, as after "c," in torn.csv.
        bool isNew, lineOpen;
    };
    const Case cases[] = {{"new.csv", "", true, false},
                          {"whole.csv", "a,b\r\n", false, false},
                          {"torn.csv", "a,b\r\nc,", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.before.empty()) std::ofstream(path(c.name), std::ios::binary) << c.before;
        AppendStart start;
        int fd = posixFiles::openAppend(path(c.name), start);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(start.isNew, c.isNew);
        EXPECT_EQ(start.lineOpen, c.lineOpen);
        EXPECT_TRUE(posixFiles::write(fd, "x\r\n"));
        EXPECT_TRUE(posixFiles::close(fd, false));
        // For torn.csv the result ends in "c,x\r\n": openAppend reports the open line but does not
        // end it, which is left to the caller.
        EXPECT_EQ(contents(c.name), c.before + "x\r\n") << "written at the end";
    }
}

}  // namespace
}  // namespace daxo
