#include "state/settings.h"

#include <string>

#include "common/sjis.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "state/digit_count.h"

namespace daxo {

Settings settings;
TextBuffer timerText{7};

namespace {

TextFile configFile;

constexpr std::string_view HeaderLine = "※　ぽこたまるゲーム 環境設定ファイル"_sj;
constexpr std::string_view NoticeLine = "※　DAXO.CFG v1.23 Copyright (C) 2026 the DAXO team"_sj;

// The comment of each value line, in file order (lines 3 … 10; line 11 is the timer).
constexpr std::string_view DigitCountComment = "　　　（桁数       4〜19,29）"_sj;
constexpr std::string_view TileComment = "　　　 （タイル表示 0.しない　    1.する）"_sj;
constexpr std::string_view InputComment = "　　　 （データ入力 0.キー入力    1.自動設定）"_sj;
constexpr std::string_view RecordComment = "　　　 （設定記録   0.しない      1.ﾌｧｲﾙ保存する）"_sj;
constexpr std::string_view LineStyleComment = "　　　 （罫線種     1.JIS   2.OASYS  3.NEC   4.疑似）"_sj;
constexpr std::string_view FmComment = "　　　 （FMビープ音 0.鳴らさない  1.鳴らす）"_sj;
constexpr std::string_view MouseComment = "　　　 （マウス使用 0.使わない    1.使う[ﾏｳｽﾄﾞﾗｲﾊﾞ必要]）"_sj;
constexpr std::string_view ColourComment = "　　　 （反転色ﾓｰﾄﾞ 0.FM,98ｼﾘｰｽﾞ  1.98,ATｼﾘｰｽﾞ）"_sj;
constexpr std::string_view TimerComment = " （タイマ調整）"_sj;

// The first token of the next line as a number; 0 when it does not read as one.
std::int32_t readValue() {
    // A value line is read in full, however long (the original's line buffer
    // would have kept the previous line's token and read that instead).
    const std::string text = fileReadLine(configFile);
    TextBuffer line(text.size());
    line = text;
    std::string token = takeToken(line);
    return textToNumber(token).value;
}

std::uint16_t low16(std::int32_t v) { return static_cast<std::uint16_t>(v); }

void writeValueLine(std::int32_t value, std::string_view comment) {
    fileWriteLine(configFile, numberToText(value) + std::string(comment));
}

std::uint16_t oneIfSet(std::uint16_t v) { return v != 0 ? 1 : 0; }

}  // namespace

void resetSettings() {
    settings = Settings{};
    timerText.clear();
    configFile = TextFile{};
}

void loadSettings() {
    if (!fileExists(ConfigFileName)) {
        settings.digitCount = 4;
        settings.tileDisplay = 1;
        settings.inputMode = 1;
        settings.lineStyle = LineStyle::Jis;
        settings.reverseColourMode = 1;
        settings.recordMode = 0;
        settings.fmBeep = 0;
        settings.useMouse = 0;
        return;
    }
    fileOpenRead(configFile, ConfigFileName);
    fileReadLine(configFile);
    fileReadLine(configFile);
    // Kept as the original had it: docs/faithful.md, "Numbers in DAXO.CFG are read as they stand".
    settings.digitCount = low16(readValue());
    settings.tileDisplay = low16(readValue());
    settings.inputMode = low16(readValue());
    settings.recordMode = readValue();
    settings.lineStyle = low16(readValue());
    settings.fmBeep = low16(readValue());
    settings.useMouse = low16(readValue());
    if (settings.useMouse != 0) {
        initialiseMouseService();
        mouseCursor(0);
    }
    settings.reverseColourMode = low16(readValue());
    settings.timerAdjust = readValue();
    fileClose(configFile);
}

void saveSettings() {
    // Written beside the old file and renamed over it once complete, so a full
    // disk or a kill in the middle never leaves a half-written DAXO.CFG.  A
    // DAXO.CFG that is a link to the player's own settings stays one.
    fileCreateReplacing(configFile, ConfigFileName,
                        {.throughLink = true, .keepWhenStopped = false, .faultAsUnopened = true});
    fileWriteLine(configFile, HeaderLine);
    fileWriteLine(configFile, NoticeLine);
    std::string digitLine = numberToText(settings.digitCount);
    if (settings.digitCount <= 9) digitLine += " ";
    fileWriteLine(configFile, digitLine + std::string(DigitCountComment));
    writeValueLine(settings.tileDisplay, TileComment);
    writeValueLine(settings.inputMode, InputComment);
    // Kept as the original had it: docs/faithful.md, "毎回記録" saves twice.
    settings.recordMode = settings.recordMode - 1;
    writeValueLine(settings.recordMode, RecordComment);
    writeValueLine(settings.lineStyle, LineStyleComment);
    writeValueLine(settings.fmBeep, FmComment);
    writeValueLine(settings.useMouse, MouseComment);
    writeValueLine(settings.reverseColourMode, ColourComment);
    std::string timer = numberToText(settings.timerAdjust);
    // A value longer than the field is written in full, so it reads back as set.
    if (timer.size() <= timerText.capacity()) {
        timerText = timer;
        padToCapacity(timerText);
        timer = timerText.text();
    }
    fileWriteLine(configFile, timer + std::string(TimerComment));
    fileClose(configFile);
}

void initialiseMouseService() {
    if (settings.mouseInitialised != 0) return;
    mouseInit();
    settings.mouseInitialised = 1;
}

void bringSettingsIntoRange() {
    // Only a hand-edited file brings values outside these; every table and
    // array of the game is indexed within them.
    settings.digitCount = clampDigitCount(settings.digitCount, DigitCountRange::AnyRow);
    if (settings.lineStyle < LineStyle::First) settings.lineStyle = LineStyle::First;
    if (settings.lineStyle > LineStyle::Last) settings.lineStyle = LineStyle::Last;
    if (settings.recordMode < 0) settings.recordMode = 0;
    if (settings.recordMode > 2) settings.recordMode = 2;
    settings.tileDisplay = oneIfSet(settings.tileDisplay);
    settings.inputMode = oneIfSet(settings.inputMode);
    settings.fmBeep = oneIfSet(settings.fmBeep);
    settings.useMouse = oneIfSet(settings.useMouse);
    settings.reverseColourMode = oneIfSet(settings.reverseColourMode);
}

}  // namespace daxo
