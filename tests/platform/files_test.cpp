/*
 * Checks reading and writing of text files against a host that keeps file contents in a map, so
 * what reached the disk can be compared byte by byte. Written lines may stay in a buffer until a
 * close or a stop writes them out. A failed open or write stays silent at first and becomes a
 * fatal stop at a later use or at the close, which exitCodeOf hands back as an exit code.
 * Replacing files add a rule of their own for when the new content takes the old one's place.
 */
#include "platform/files.h"

#include "platform/program_end.h"
#include "support/harness.h"

namespace daxo {
namespace {

class FilesTest : public DaxoTest {
protected:
    TextFile file;
    // Whether the screen begins with this message.
    bool shows(std::string_view message) const {
        // The size in bytes serves as the width in columns, since a double-byte character fills
        // two.
        return host.screen.text(1, 1, static_cast<int>(message.size())) == message;
    }
};

TEST_F(FilesTest, LinesEndAtLineFeedsAndCarriageReturnsAreDropped) {
    // The CR inside the second line goes too, which leaves "two", and the last line needs no line
    // feed.
    host.files["A.TXT"] = "one\r\ntw\ro\nlast";
    fileOpenRead(file, "A.TXT");
    EXPECT_EQ(fileReadLine(file), "one");
    EXPECT_EQ(fileReadLine(file), "two");
    EXPECT_EQ(fileReadLine(file), "last");
    // Reading at the end gives the same empty text as a blank line would.
    EXPECT_EQ(fileReadLine(file), "");
    fileClose(file);
    fileClose(file);  // a closed file closes quietly
}

TEST_F(FilesTest, WrittenLinesEndWithCarriageReturnLineFeed) {
    fileCreate(file, "B.TXT");
    fileWriteLine(file, "x");
    fileWriteLine(file, "");
    fileClose(file);
    EXPECT_EQ(host.files["B.TXT"], "x\r\n\r\n");
}

TEST_F(FilesTest, OnlyOrdinaryFilesExist) {
    host.files["A.TXT"] = "";
    host.directories.insert("D");
    EXPECT_TRUE(fileExists("A.TXT"));
    EXPECT_FALSE(fileExists("D"));
    EXPECT_FALSE(fileExists("C.TXT"));
}

TEST_F(FilesTest, ALineOfMoreThan1024BytesIsTheFatalStop) {
    // The limit counts neither CR nor LF: 1024 bytes with CR LF pass, one byte more is the stop.
    host.files["L.TXT"] = std::string(1024, 'a') + "\r\n" + std::string(1025, 'b') + "\n";
    fileOpenRead(file, "L.TXT");
    EXPECT_EQ(fileReadLine(file).size(), 1024u);
    EXPECT_EQ(exitCodeOf([&] { fileReadLine(file); }), 1);
    EXPECT_TRUE(shows("ファイル内に異常に長い行(1Kﾊﾞｲﾄ超)が有ります。"_sj));
    EXPECT_EQ(host.screen.bellCount(), 1u);
}

TEST_F(FilesTest, UsingAFileThatFailedToOpenIsTheFatalStop) {
    host.readOnlyDirectory = true;
    // The failed create says nothing; the first write brings the stop.
    fileCreate(file, "N.TXT");
    EXPECT_EQ(exitCodeOf([&] { fileWriteLine(file, "x"); }), 1);
    EXPECT_TRUE(shows("オープンされていないファイルをアクセスしました。"_sj));
    EXPECT_FALSE(host.files.count("N.TXT"));

    fileOpenRead(file, "MISSING.TXT");
    EXPECT_EQ(exitCodeOf([&] { fileReadLine(file); }), 1);
}

TEST_F(FilesTest, AFullDiskIsNotReportedAsWritten) {
    // Thirteen characters and CR LF need 15 bytes, five more than there is room for. The write is
    // buffered, so the failure comes out at the close.
    host.diskSpace = 10;
    fileCreate(file, "Q.TXT");
    fileWriteLine(file, "0123456789abc");
    EXPECT_EQ(exitCodeOf([&] { fileClose(file); }), 1);
    EXPECT_TRUE(shows("ファイル Q.TXT に書き込めませんでした。"_sj));
}

TEST_F(FilesTest, AFatalStopWritesOutOpenFiles) {
    fileCreate(file, "W.TXT");
    fileWriteLine(file, "kept");
    // No fileClose comes before this, so the stop itself has to write out the buffer.
    EXPECT_EQ(exitCodeOf([] { fatalStop("stop"); }), 1);
    EXPECT_EQ(host.files["W.TXT"], "kept\r\n");
}

TEST_F(FilesTest, AReplacingFileTakesTheOldOnesPlaceOnlyWhenComplete) {
    host.files["C.CFG"] = "old";
    fileCreateReplacing(file, "C.CFG", {});
    fileWriteLine(file, "new");
    EXPECT_EQ(host.files["C.CFG"], "old");
    fileClose(file);
    EXPECT_EQ(host.files["C.CFG"], "new\r\n");
    EXPECT_EQ(host.files.size(), 1u);

    // With the default options a fatal stop drops the half-written replacement.
    fileCreateReplacing(file, "C.CFG", {});
    fileWriteLine(file, "half");
    EXPECT_EQ(exitCodeOf([] { fatalStop("stop"); }), 1);
    EXPECT_EQ(host.files["C.CFG"], "new\r\n");
    EXPECT_EQ(host.files.size(), 1u) << "no temporary file is left behind";
}

// A stop signal: each file ends where its last line was written, a replacing
// file takes the old one's place only when it says so.
TEST_F(FilesTest, AStopWritesOutWhatIsBufferedAndClosesEveryFile) {
    host.files["Q.TXT"] = "old sheets";
    host.files["S.CFG"] = "old settings";
    TextFile plain, sheets, config;
    fileCreate(plain, "P.TXT");
    fileCreateReplacing(sheets, "Q.TXT", {.keepWhenStopped = true});
    fileCreateReplacing(config, "S.CFG", {.keepWhenStopped = false});
    for (TextFile* f : {&plain, &sheets, &config}) fileWriteLine(*f, "line");
    closeFilesForStop();
    EXPECT_EQ(host.files["P.TXT"], "line\r\n");
    EXPECT_EQ(host.files["Q.TXT"], "line\r\n");
    EXPECT_EQ(host.files["S.CFG"], "old settings");
    EXPECT_EQ(host.files.size(), 3u) << "no temporary file is left";
    EXPECT_EQ(plain.handle, -1);
    EXPECT_EQ(exitCodeOf([&] { fileWriteLine(sheets, "late"); }), 1) << "the files are closed";
}

// A file written in whole parts keeps, at a stop, what its last mark covers,
// however much was written out before it; with no part whole, the old file stays.
TEST_F(FilesTest, AStopKeepsAFileUpToItsLastWholePart) {
    host.files["Q.TXT"] = "old sheets";
    host.files["A.TXT"] = "old answers";
    TextFile sheets, answers;
    fileCreateReplacing(sheets, "Q.TXT", {.keepWhenStopped = true});
    fileCreateReplacing(answers, "A.TXT", {.keepWhenStopped = true});
    // A mark set before anything is written covers no bytes and so no whole part; answers gets no
    // later mark and keeps its old file.
    fileMarkWhole(sheets);
    fileMarkWhole(answers);
    const std::string longLine(3000, 'x');
    // These five lines, 15010 bytes with their line ends, lie before the second mark. The 56 bytes
    // of half sheets that follow it must not survive the stop.
    for (int line = 0; line < 5; ++line) fileWriteLine(sheets, longLine);
    fileMarkWhole(sheets);
    for (int line = 0; line < 4; ++line) fileWriteLine(sheets, "half a sheet");
    fileWriteLine(answers, "half an answer");
    closeFilesForStop();
    std::string whole;
    for (int line = 0; line < 5; ++line) whole += longLine + "\r\n";
    EXPECT_EQ(host.files["Q.TXT"], whole);
    EXPECT_EQ(host.files["A.TXT"], "old answers");
    EXPECT_EQ(host.files.size(), 2u) << "no temporary file is left";
}

}  // namespace
}  // namespace daxo
