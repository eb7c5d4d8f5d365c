// DAXO.CFG files that no save of ours writes: the program either ends with the
// fatal message it promises, leaving the file alone, or goes on to a usable
// main menu with every setting in range.
#include <climits>
#include <string>

#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

using namespace std::string_literals;

// The _sj suffix puts the texts in Shift-JIS, the encoding of the program's output, so they can be
// searched for there directly.
constexpr std::string_view LongLineMessage = "ファイル内に異常に長い行(1Kﾊﾞｲﾄ超)が有ります。"_sj;
constexpr std::string_view NotOpenMessage = "オープンされていないファイルをアクセスしました。"_sj;
constexpr std::string_view MenuBar = " [ESC]...おわり "_sj;
constexpr std::string_view Farewell = "◆ ま た ね ◆"_sj;

// The arguments are digitCount, tileDisplay, inputMode, recordMode, lineStyle, fmBeep, useMouse,
// reverseColourMode and timerAdjust. 7 digits and line style 2 differ from the defaults of 4 and
// 1, so finding them later shows that the file was really read.
const std::string SavedFile = configFile(7, 1, 1, 0, 2, 0, 0, 1, 900);

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// Takes a string_view so that a piece may hold NUL bytes, as the lines of NULs below do.
std::string repeated(std::string_view piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// Every byte value, in a scrambled order, so that a line feed comes every 256 bytes.
std::string binaryGarbage() {
    // 167 is odd, so i * 167 modulo 256 takes each value once per round, and round * 31 shifts the
    // order. Byte 10, the line feed, falls at i = 230 in round 0 and at i = 29 in round 1. No line
    // comes near the limit of 1024 bytes, which would end in the fatal stop instead.
    std::string bytes;
    for (int round = 0; round < 8; ++round)
        for (int i = 0; i < 256; ++i) bytes += static_cast<char>((i * 167 + round * 31) % 256);
    return bytes;
}

// Runs the whole program on this DAXO.CFG and ends it at the main menu with
// ESC; the first ESC may instead cancel the problem entry of key-input mode,
// which a file of zeros selects.
int runOn(TestHost& h, const std::string& file) {
    h.files[ConfigFileName] = file;
    h.press(keys::Esc).press(keys::Esc);
    return runProgram(h);
}

// Call this after the run, since it reads the global settings as the program left them. The limits
// hold for whatever the file contained; tests that expect a particular value check it themselves
// afterwards.
void expectWentOnToAUsableMenu(const TestHost& h, int exitCode, const std::string& file) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_NE(h.output.find(MenuBar), std::string::npos) << "the main menu was shown";
    EXPECT_NE(h.output.find(Farewell), std::string::npos) << "ESC there ended the program";
    EXPECT_GE(settings.digitCount, 4);
    EXPECT_LE(settings.digitCount, 29);
    EXPECT_GE(settings.lineStyle, 1);
    EXPECT_LE(settings.lineStyle, 4);
    // The flags are unsigned, so the upper limit is the only one to check.
    for (std::uint16_t flag : {settings.tileDisplay, settings.inputMode, settings.fmBeep, settings.useMouse,
                               settings.reverseColourMode})
        EXPECT_LE(flag, 1);
    // A save at the end stores recordMode − 1 and leaves that in memory.
    EXPECT_GE(settings.recordMode, 0);
    EXPECT_LE(settings.recordMode, 1);
    const std::string& now = h.files.at(std::string(ConfigFileName));
    // The file may stay as it was or be written anew, but nothing in between. A new file must
    // match one built from the settings in memory. recordMode needs no adjustment for this,
    // because memory already holds the value that was stored.
    if (now != file) {
        EXPECT_EQ(toUtf8(now),
                  toUtf8(configFile(settings.digitCount, settings.tileDisplay, settings.inputMode,
                                    settings.recordMode, settings.lineStyle, settings.fmBeep,
                                    settings.useMouse, settings.reverseColourMode, settings.timerAdjust)))
            << "a file that was replaced holds the settings in full";
    }
    EXPECT_EQ(h.files.size(), 1u) << "no temporary file left";
}

// The message must be followed by a line end and a bell, the menu must not have been shown, and
// the file must be the same byte for byte.
void expectFatalStop(const TestHost& h, int exitCode, std::string_view message, const std::string& file) {
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(h.output.find(std::string(message) + "\r\n\a"), std::string::npos) << toUtf8(message);
    EXPECT_EQ(h.output.find(MenuBar), std::string::npos) << "no menu after the stop";
    EXPECT_EQ(h.files.at(std::string(ConfigFileName)), file) << "the file is left as it was";
    EXPECT_EQ(h.files.size(), 1u);
}

// These give every setting the same signature, whatever its own type, so that the range table
// below can name the field to check by a function pointer. long also holds the negative timer
// values.
long digitCountOf(const Settings& s) { return s.digitCount; }
long tileDisplayOf(const Settings& s) { return s.tileDisplay; }
long inputModeOf(const Settings& s) { return s.inputMode; }
long recordModeOf(const Settings& s) { return s.recordMode; }
long lineStyleOf(const Settings& s) { return s.lineStyle; }
long fmBeepOf(const Settings& s) { return s.fmBeep; }
long useMouseOf(const Settings& s) { return s.useMouse; }
long reverseColourModeOf(const Settings& s) { return s.reverseColourMode; }
long timerAdjustOf(const Settings& s) { return s.timerAdjust; }

using HostileConfigTest = DaxoTest;

TEST_F(HostileConfigTest, ContentThatReadsAsLittleOrNothingGoesOnToTheMenu) {
    // The files made by hand have two lines ahead of the nine value lines: a and b stand for those
    // two, and the eleven lines of NULs cover both parts. 1024 bytes is the longest line accepted,
    // not counting its line end.
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"binary garbage", binaryGarbage()},
        {"lines of NUL bytes", repeated(std::string(100, '\0') + "\r\n", 11)},
        {"a line of 1024 bytes, the longest allowed", std::string(1024, '7') + "\r\n" + SavedFile},
        {"a saved file cut in the middle of a line", SavedFile.substr(0, SavedFile.size() / 2)},
        {"numbers too long for 32 bits", "a\r\nb\r\n" + repeated("99999999999999999999\r\n", 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case, so that files, output and unused keys do not carry over to the
        // next.
        TestHost h;
        int code = runOn(h, c.file);
        expectWentOnToAUsableMenu(h, code, c.file);
    }
}

// With no value lines every setting starts from zero. Only those whose range excludes zero move:
// digitCount goes to 4 and lineStyle to 1, while the flags stay 0.
TEST_F(HostileConfigTest, AnEmptyFileGivesZerosBroughtIntoRange) {
    // An empty file is one of only CR bytes, or the saved file with CR line
    // ends only: no line feed, so no value line.
    for (const std::string& file : {""s, std::string(5000, '\r'), replaceAll(SavedFile, "\r\n", "\r")}) {
        TestHost h;
        // The run happens while the arguments are evaluated. h is passed by reference, so the
        // checks still see the output and files of the finished run.
        expectWentOnToAUsableMenu(h, runOn(h, file), file);
        EXPECT_EQ(settings.digitCount, 4);
        EXPECT_EQ(settings.tileDisplay, 0);
        EXPECT_EQ(settings.inputMode, 0);
        EXPECT_EQ(settings.recordMode, 0);
        EXPECT_EQ(settings.lineStyle, 1);
        EXPECT_EQ(settings.fmBeep, 0);
        EXPECT_EQ(settings.useMouse, 0);
        EXPECT_EQ(settings.reverseColourMode, 0);
        EXPECT_GT(settings.timerAdjust, 0) << "a timer of 0 is calibrated";
    }
}

TEST_F(HostileConfigTest, NulBytesAndLineFeedsAloneStillSeparate) {
    // NUL is a control code, so a token separator; a bare LF ends a line as CR LF does.
    for (const std::string& file : {replaceAll(SavedFile, " ", "\0"s), replaceAll(SavedFile, "\r\n", "\n")}) {
        TestHost h;
        expectWentOnToAUsableMenu(h, runOn(h, file), file);
        EXPECT_EQ(settings.digitCount, 7);
        EXPECT_EQ(settings.lineStyle, 2);
        EXPECT_EQ(settings.timerAdjust, 900);
    }
}

TEST_F(HostileConfigTest, ALineOverOneKilobyteIsTheFatalStop) {
    // 1 << 20 is 1,048,576 bytes. The cases put the long line first, among the values and last
    // with no line end, since the limit must hold in each place. 1025 NULs are one byte over it,
    // which shows that bytes count even when they hold no value.
    const std::string megabyte(1 << 20, '5');
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"1 MB first line", megabyte + "\r\n" + SavedFile},
        {"1 MB value line", SavedFile.substr(0, SavedFile.find("\r\n") + 2) + "\r\n" + megabyte + "\r\n"},
        {"1 MB last line without its line end", "a\r\nb\r\n" + repeated("1\r\n", 8) + megabyte},
        {"1025 bytes of NUL", "a\r\nb\r\n" + std::string(1025, '\0') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost h;
        int code = runOn(h, c.file);
        expectFatalStop(h, code, LongLineMessage, c.file);
    }
}

TEST_F(HostileConfigTest, AFileThatCannotBeOpenedIsTheFatalStop) {
    // The file is there but opening it fails. Its content stays in host.files, so the check that
    // it is unchanged still means something.
    host.unreadable.insert(std::string(ConfigFileName));
    expectFatalStop(host, runOn(host, SavedFile), NotOpenMessage, SavedFile);
}

// A directory of that name counts as having no file, unlike the unreadable file above, which stops
// the program. inputMode and reverseColourMode are 1 here but 0 for an empty file, which tells the
// defaults from zeros brought into range.
TEST_F(HostileConfigTest, ADirectoryNamedDaxoCfgGivesTheDefaults) {
    host.directories.insert(std::string(ConfigFileName));
    host.press(keys::Esc);
    EXPECT_EQ(run(), 0);
    EXPECT_NE(host.output.find(MenuBar), std::string::npos);
    EXPECT_EQ(settings.digitCount, 4);
    EXPECT_EQ(settings.inputMode, 1);
    EXPECT_EQ(settings.lineStyle, 1);
    EXPECT_EQ(settings.reverseColourMode, 1);
    EXPECT_TRUE(host.files.empty()) << "nothing was written in its place";
}

// The values in brackets are what remains after a cut to 16 bits, which comes before the range
// check. 65536 becomes 0 and is raised to 4 digits, -1 becomes 65535 and is lowered to 29, and
// 65537 becomes 1, a valid line style. recordMode is limited without wrapping round: INT_MIN ends
// at the low end and INT_MAX at the high end. timerAdjust has no range, so even INT_MIN comes
// through.
TEST_F(HostileConfigTest, EveryFieldOutOfRangeIsBroughtIntoRange) {
    struct Case {
        const char* what;
        std::string file;
        long (*field)(const Settings&);
        long expected;
    } cases[] = {
        {"digitCount 0", configFile(0, 1, 1, 0, 1, 0, 0, 1, 900), digitCountOf, 4},
        {"digitCount 3", configFile(3, 1, 1, 0, 1, 0, 0, 1, 900), digitCountOf, 4},
        {"digitCount 30", configFile(30, 1, 1, 0, 1, 0, 0, 1, 900), digitCountOf, 29},
        {"digitCount -1 (65535)", configFile(-1, 1, 1, 0, 1, 0, 0, 1, 900), digitCountOf, 29},
        {"digitCount 65536 (0)", configFile(65536, 1, 1, 0, 1, 0, 0, 1, 900), digitCountOf, 4},
        {"tileDisplay 2", configFile(7, 2, 1, 0, 1, 0, 0, 1, 900), tileDisplayOf, 1},
        {"tileDisplay 65536 (0)", configFile(7, 65536, 1, 0, 1, 0, 0, 1, 900), tileDisplayOf, 0},
        {"inputMode -7", configFile(7, 1, -7, 0, 1, 0, 0, 1, 900), inputModeOf, 1},
        {"recordMode -5 in the file", configFile(7, 1, 1, -5, 1, 0, 0, 1, 900), recordModeOf, 0},
        {"recordMode INT_MIN in the file", configFile(7, 1, 1, INT_MIN, 1, 0, 0, 1, 900), recordModeOf, 0},
        // Brought to 2 ("毎回記録"), saved at the end as 1 and left at 1 in memory.
        {"recordMode 3 in the file", configFile(7, 1, 1, 3, 1, 0, 0, 1, 900), recordModeOf, 1},
        {"recordMode INT_MAX in the file", configFile(7, 1, 1, INT_MAX, 1, 0, 0, 1, 900), recordModeOf, 1},
        {"lineStyle 0", configFile(7, 1, 1, 0, 0, 0, 0, 1, 900), lineStyleOf, 1},
        {"lineStyle 5", configFile(7, 1, 1, 0, 5, 0, 0, 1, 900), lineStyleOf, 4},
        {"lineStyle 65537 (1)", configFile(7, 1, 1, 0, 65537, 0, 0, 1, 900), lineStyleOf, 1},
        {"fmBeep 9", configFile(7, 1, 1, 0, 1, 9, 0, 1, 900), fmBeepOf, 1},
        {"useMouse 3", configFile(7, 1, 1, 0, 1, 0, 3, 1, 900), useMouseOf, 1},
        {"reverseColourMode 2", configFile(7, 1, 1, 0, 1, 0, 0, 2, 900), reverseColourModeOf, 1},
        {"reverseColourMode 65536 (0)", configFile(7, 1, 1, 0, 1, 0, 0, 65536, 900), reverseColourModeOf, 0},
        {"timerAdjust -1 is kept", configFile(7, 1, 1, 0, 1, 0, 0, 1, -1), timerAdjustOf, -1},
        {"timerAdjust INT_MIN is kept", configFile(7, 1, 1, 0, 1, 0, 0, 1, INT_MIN), timerAdjustOf, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost h;
        int code = runOn(h, c.file);
        // A case changes one field, but the whole result is checked, so a bad value may not
        // disturb the other settings or the saved file.
        expectWentOnToAUsableMenu(h, code, c.file);
        EXPECT_EQ(c.field(settings), c.expected);
    }
}

}  // namespace
}  // namespace daxo
