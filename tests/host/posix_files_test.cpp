#include "platform/host/posix_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace daxo {
namespace {

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/daxo-files-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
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
    EXPECT_EQ(posixFiles::kind(std::string("DAXO.CFG\0x", 10)), FileKind::Missing);
}

TEST_F(PosixFiles, WhatIsNotAnOrdinaryFileDoesNotOpen) {
    std::filesystem::create_directory(path("DIR.TXT"));
    ASSERT_EQ(mkfifo(path("PIPE.TXT").c_str(), 0600), 0);
    for (bool forWrite : {false, true}) {
        EXPECT_EQ(posixFiles::open(path("DIR.TXT"), forWrite), -1);
        EXPECT_EQ(posixFiles::open(path("PIPE.TXT"), forWrite), -1) << "and returns at once";
    }
    EXPECT_EQ(posixFiles::open(path("NONE.TXT"), false), -1);
}

TEST_F(PosixFiles, WriteEmptiesTheOldFileReadGivesItBack) {
    std::ofstream(path("DAXO_Q.TXT")) << "an old and longer content";
    int w = posixFiles::open(path("DAXO_Q.TXT"), true);
    ASSERT_GE(w, 0);
    EXPECT_TRUE(posixFiles::write(w, "new\r\n"));
    EXPECT_TRUE(posixFiles::close(w, true));
    EXPECT_EQ(contents("DAXO_Q.TXT"), "new\r\n");

    int r = posixFiles::open(path("DAXO_Q.TXT"), false);
    ASSERT_GE(r, 0);
    char buffer[16];
    EXPECT_EQ(posixFiles::read(r, buffer, sizeof buffer), 5);
    EXPECT_EQ(posixFiles::read(r, buffer, sizeof buffer), 0);
    EXPECT_TRUE(posixFiles::close(r, false));
}

TEST_F(PosixFiles, RenameReplacesAndRemoveDeletes) {
    std::ofstream(path("DAXO.CFG")) << "old";
    std::ofstream(path("DAXO.CFG.NEW")) << "new";
    EXPECT_TRUE(posixFiles::rename(path("DAXO.CFG.NEW"), path("DAXO.CFG")));
    EXPECT_EQ(contents("DAXO.CFG"), "new");
    EXPECT_FALSE(std::filesystem::exists(path("DAXO.CFG.NEW")));
    EXPECT_FALSE(posixFiles::rename(path("GONE.TXT"), path("DAXO.CFG")));
    posixFiles::remove(path("DAXO.CFG"));
    EXPECT_FALSE(std::filesystem::exists(path("DAXO.CFG")));
}

}  // namespace
}  // namespace daxo
