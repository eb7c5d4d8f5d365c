/*
 * Checks how the settings travel between DAXO.CFG and memory, both through saveSettings and
 * loadSettings directly and through whole program runs ended by a scripted Esc. The file has two
 * heading lines and nine value lines, each with the value first and a note after it. Saving writes
 * the record mode one lower, so it runs down from run to run. A program start brings values into
 * range, while loadSettings alone keeps what it has read.
 */
#include "state/settings.h"

#include "frame/startup.h"
#include "support/harness.h"

namespace daxo {
namespace {

using namespace std::string_literals;

class SettingsTest : public DaxoTest {
protected:
    // Expects CR LF after each line, the last one included.
    std::vector<std::string> configLines() {
        std::vector<std::string> lines;
        const std::string& f = host.files["DAXO.CFG"];
        for (std::size_t start = 0; start < f.size();) {
            std::size_t end = f.find("\r\n", start);
            lines.push_back(f.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};

TEST_F(SettingsTest, SavedFileIsByteForByteTheKnownLayout) {
    settings = Settings{4, 1, 1, 1, 1, 0, 0, 1, 1234, 0};
    saveSettings();
    EXPECT_EQ(host.files["DAXO.CFG"], configFile(4, 1, 1, 0, 1, 0, 0, 1, 1234));
    auto lines = configLines();
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "※　ぽこたまるゲーム 環境設定ファイル"_sj);
    EXPECT_EQ(lines[2], "4 "s + std::string("　　　（桁数       4〜19,29）"_sj));
    EXPECT_EQ(lines[5].substr(0, 1), "0") << "record mode minus one";
    EXPECT_EQ(lines[10], "1234    （タイマ調整）"_sj);
    // The value and its padding fill 8 bytes so that the notes line up: a 4, one blank and three
    // full-width spaces make 2 + 6.
    for (std::size_t i = 2; i < 11; ++i) EXPECT_EQ(lines[i].substr(8, 2), "（"_sj) << "line " << i + 1;
    EXPECT_EQ(settings.recordMode, 0);
}

TEST_F(SettingsTest, DigitCountLineHasTwoForms) {
    settings = Settings{9, 1, 1, 1, 1, 0, 0, 1, 5, 0};
    saveSettings();
    EXPECT_EQ(configLines()[2], "9 "s + std::string("　　　（桁数       4〜19,29）"_sj));
    settings = Settings{19, 1, 1, 1, 1, 0, 0, 1, 5, 0};
    saveSettings();
    EXPECT_EQ(configLines()[2], "19"s + std::string("　　　（桁数       4〜19,29）"_sj));
    loadSettings();
    EXPECT_EQ(settings.digitCount, 19);
}

TEST_F(SettingsTest, ValueLinesReadTheirFirstToken) {
    struct Case {
        std::string line;
        std::uint16_t value;
    } cases[] = {
        {"  7abc", 0},
        {std::string("１２"_sj), 12},
        {std::string("－1"_sj), 65535},
        {std::string("3　　　 （タイル表示）"_sj), 3},
        {"", 0},
        {"70000", 70000 - 65536},
        {std::string(200, ' ') + "5", 5},  // longer than the line buffer, read in full
    };
    for (const Case& c : cases) {
        // Two heading lines go before the case, so its value lands in the digit count. A token
        // that is not wholly a number gives 0, full-width digits and minus are read like plain
        // ones, and the result wraps at 16 bits: -1 gives 65535 and 70000 gives 4464.
        std::string file = "a\r\nb\r\n" + c.line + "\r\n";
        host.files["DAXO.CFG"] = file;
        loadSettings();
        EXPECT_EQ(settings.digitCount, c.value) << toUtf8(c.line);
    }
}

TEST_F(SettingsTest, AFileOfCommentsOnlySetsEveryFieldToZeroAndCalibrates) {
    host.files["DAXO.CFG"] = "a\r\nb\r\n";
    settings.timerAdjust = 77;
    loadSettings();
    EXPECT_EQ(settings.digitCount, 0);
    EXPECT_EQ(settings.reverseColourMode, 0);
    // The missing line counts as 0 and replaces the 77 held in memory.
    EXPECT_EQ(settings.timerAdjust, 0);

    host.files["DAXO.CFG"] = "";
    loadSettings();
    // An empty file is still a file, so tile display becomes 0 and not the 1 that a missing file
    // gives.
    EXPECT_EQ(settings.tileDisplay, 0);
}

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
    loadSettings();
    EXPECT_EQ(settings.digitCount, 4);
    EXPECT_EQ(settings.tileDisplay, 1);
    EXPECT_EQ(settings.inputMode, 1);
    EXPECT_EQ(settings.recordMode, 0);
    EXPECT_EQ(settings.lineStyle, 1);
    EXPECT_EQ(settings.fmBeep, 0);
    EXPECT_EQ(settings.useMouse, 0);
    EXPECT_EQ(settings.reverseColourMode, 1);
    EXPECT_EQ(settings.timerAdjust, 0);
}

TEST_F(SettingsTest, AMouseInTheFileIsInitialisedWhileLoading) {
    host.files["DAXO.CFG"] = configFile(4, 1, 1, 0, 1, 0, 1, 1, 500);
    loadSettings();
    EXPECT_EQ(settings.useMouse, 1);
    EXPECT_EQ(settings.mouseInitialised, 1);
    // Loading alone opens the mouse, once, with no program run involved.
    EXPECT_EQ(host.mouseOpens, 1);
    EXPECT_TRUE(host.mouseShown);
    EXPECT_EQ(settings.timerAdjust, 500);
}

TEST_F(SettingsTest, RecordModeOverTwoRuns) {
    // "毎回記録" saves at the end of this run and the next; then saving stops.
    host.files["DAXO.CFG"] = configFile(5, 1, 1, 1, 1, 0, 0, 1, 900);
    host.press(keys::Esc);
    // A run that loads 1 (saved by a run that had 2) saves 0 at its end.
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(configLines()[5].substr(0, 1), "0");
    // A second host holding the files of the first stands for the next start of the program.
    TestHost next;
    next.files = host.files;
    next.press(keys::Esc);
    ASSERT_EQ(runProgram(next), 0);
    EXPECT_EQ(settings.recordMode, 0);
    EXPECT_EQ(next.files["DAXO.CFG"], host.files["DAXO.CFG"]) << "record mode 0: the file is left alone";

    // A 2 in memory is written as 1, and loading takes that 1 as it stands.
    settings = Settings{4, 1, 1, 2, 1, 0, 0, 1, 900, 0};
    saveSettings();
    loadSettings();
    EXPECT_EQ(settings.recordMode, 1);
}

TEST_F(SettingsTest, ValuesOutOfRangeAreBroughtIntoRangeAtStartUp) {
    host.files["DAXO.CFG"] = configFile(99, 7, 3, 9, 0, 2, 0, 5, 900);
    host.press(keys::Esc);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(settings.digitCount, 29);
    EXPECT_EQ(settings.tileDisplay, 1);
    EXPECT_EQ(settings.inputMode, 1);
    EXPECT_EQ(settings.lineStyle, 1);
    EXPECT_EQ(settings.fmBeep, 1);
    EXPECT_EQ(settings.reverseColourMode, 1);
    EXPECT_EQ(settings.recordMode, 1) << "9 in the file is 10 in memory, kept within 0 … 2 and saved once";

    // Tries the opposite ends: in the run above the digit count and the record mode were too high
    // and the line style too low.
    settings.digitCount = 2;
    settings.lineStyle = 9;
    settings.recordMode = -4;
    bringSettingsIntoRange();
    EXPECT_EQ(settings.digitCount, 4);
    EXPECT_EQ(settings.lineStyle, 4);
    EXPECT_EQ(settings.recordMode, 0);
}

TEST_F(SettingsTest, ALongTimerValueIsWrittenInFullAndReadBack) {
    settings = Settings{4, 1, 1, 1, 1, 0, 0, 1, 123456789, 0};
    saveSettings();
    // Nine digits overrun the 8-byte column, but one blank still parts the value from its note, so
    // it can be read back.
    EXPECT_EQ(configLines()[10], "123456789 （タイマ調整）"_sj);
    loadSettings();
    EXPECT_EQ(settings.timerAdjust, 123456789);
}

TEST_F(SettingsTest, ASaveThatCannotBeWrittenStopsAndKeepsTheOldFile) {
    // Record mode 1 makes the run save at its end. With 0 the file would be left alone and none of
    // the faults would come up.
    const std::string old = configFile(6, 1, 1, 1, 1, 0, 0, 1, 900);
    for (int fault = 0; fault < 3; ++fault) {
        TestHost h;
        h.files["DAXO.CFG"] = old;
        if (fault == 0) h.readOnlyDirectory = true;
        if (fault == 1) h.readOnly.insert("DAXO.CFG");  // a DAXO.CFG the player made read-only
        if (fault == 2) h.diskSpace = 100;
        h.press(keys::Esc);
        EXPECT_EQ(runProgram(h), 1) << "fault " << fault;
        EXPECT_EQ(h.files["DAXO.CFG"], old) << "fault " << fault;
        EXPECT_EQ(h.files.size(), 1u) << "no temporary file left, fault " << fault;
        std::string message("オープンされていないファイルをアクセスしました。"_sj);
        EXPECT_NE(h.output.find(message), std::string::npos) << "fault " << fault;
        EXPECT_EQ(h.output.find("◆ ま た ね ◆"_sj), std::string::npos) << "no farewell after the fault";
    }
}

TEST_F(SettingsTest, ALongLineInTheFileIsTheFatalStop) {
    // 1025 characters are one more than 1K. They stand in a heading line, so the length counts
    // even where no value is read.
    host.files["DAXO.CFG"] = "a\r\n" + std::string(1025, '1') + "\r\n";
    EXPECT_EQ(run(), 1);
    EXPECT_NE(host.output.find("ファイル内に異常に長い行(1Kﾊﾞｲﾄ超)が有ります。"_sj), std::string::npos);
}

TEST_F(SettingsTest, ADirectoryNamedLikeTheFileCountsAsNoFile) {
    // With just a directory of that name the defaults apply and the run ends normally, unlike a
    // file that exists but cannot be opened, which ends it with code 1.
    host.directories.insert("DAXO.CFG");
    host.press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(settings.digitCount, 4);
}

TEST_F(SettingsTest, AFileThatCannotBeOpenedIsTheFatalStop) {
    host.files["DAXO.CFG"] = "x";
    host.unreadable.insert("DAXO.CFG");
    EXPECT_EQ(run(), 1);
    EXPECT_NE(host.output.find("オープンされていないファイルをアクセスしました。"_sj), std::string::npos);
}

}  // namespace
}  // namespace daxo
