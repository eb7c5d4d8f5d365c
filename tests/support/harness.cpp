/*
 * Runs the program, or parts of it, against a TestHost and turns its text and styles into values a
 * test can compare. runProgram and DaxoTest::SetUp both reset the program state before they
 * install a host, and neither puts an earlier host back, so a test that runs a second host must
 * install its own again. The text overflow handler is installed once for the whole test program,
 * through a GoogleTest environment.
 */
#include "support/harness.h"

#include "common/sjis.h"
#include "platform/text.h"

namespace daxo {

void failOnTextOverflow(std::size_t capacity, std::size_t needed) {
    ADD_FAILURE() << "a text of " << needed << " bytes does not fit its buffer of " << capacity;
}

namespace {

// Installed before the first test of each test program that links the harness.
class TextOverflowIsAFailure : public ::testing::Environment {
    void SetUp() override { onTextOverflow(failOnTextOverflow); }
};
// The pointer is never read; its initialiser registers the environment before main runs the tests.
// GoogleTest takes ownership, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const textOverflowIsAFailure =
    ::testing::AddGlobalTestEnvironment(new TextOverflowIsAFailure);

}  // namespace

int runProgram(TestHost& host, std::string_view commandTail) {
    resetProgramState();
    setHost(&host);
    setCommandTail(commandTail);
    return exitCodeOf([] { programEntry(); });
}

std::string toUtf8(std::string_view sjis) {
    static const auto decode = [](std::uint16_t code) -> char32_t {
        // Entries of kind 0 are passed over even when their code matches, so such a code comes out
        // as a question mark, like one the table lacks.
        for (const SjisEntry& e : SjisTable)
            if (e.code == code && e.kind != 0) return e.unicode;
        return U'?';
    };
    std::string out;
    auto put = [&out](char32_t u) {
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // Three bytes are the longest form written here, so put is right only for code points
            // below 0x10000.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    };
    for (std::size_t i = 0; i < sjis.size(); i += charLength(sjis, i)) {
        std::uint16_t c = charCode(sjis, i);
        if (c < 0x80)
            put(c);
        else if (c >= 0xA1 && c <= 0xDF)
            put(0xFF61 + (c - 0xA1));
        else
            put(decode(c));
    }
    return out;
}

CellAttributes attributesOf(Style style, int reverseColourMode) {
    VirtualConsole console;
    console.feed(styleSequence(style, reverseColourMode));
    console.feed("x");
    return console.cell(1, 1).attributes;
}

std::string configFile(int digitCount, int tileDisplay, int inputMode, int recordModeInFile, int lineStyle,
                       int fmBeep, int useMouse, int reverseColourMode, int timerAdjust) {
    auto line = [](int v, std::string_view comment) {
        return std::to_string(v) + std::string(comment) + "\r\n";
    };
    std::string timer = std::to_string(timerAdjust);
    // The number is padded to seven columns, so 1000 gets three spaces; a longer one is written
    // whole.
    if (timer.size() < 7) timer.append(7 - timer.size(), ' ');
    return std::string("※　ぽこたまるゲーム 環境設定ファイル"_sj) + "\r\n" +
           std::string("※　DAXO.CFG v1.23 Copyright (C) 2026 the DAXO team"_sj) + "\r\n" +
           std::to_string(digitCount) + (digitCount <= 9 ? " " : "") +
           std::string("　　　（桁数       4〜19,29）"_sj) + "\r\n" +
           line(tileDisplay, "　　　 （タイル表示 0.しない　    1.する）"_sj) +
           line(inputMode, "　　　 （データ入力 0.キー入力    1.自動設定）"_sj) +
           line(recordModeInFile, "　　　 （設定記録   0.しない      1.ﾌｧｲﾙ保存する）"_sj) +
           line(lineStyle, "　　　 （罫線種     1.JIS   2.OASYS  3.NEC   4.疑似）"_sj) +
           line(fmBeep, "　　　 （FMビープ音 0.鳴らさない  1.鳴らす）"_sj) +
           line(useMouse, "　　　 （マウス使用 0.使わない    1.使う[ﾏｳｽﾄﾞﾗｲﾊﾞ必要]）"_sj) +
           line(reverseColourMode, "　　　 （反転色ﾓｰﾄﾞ 0.FM,98ｼﾘｰｽﾞ  1.98,ATｼﾘｰｽﾞ）"_sj) + timer +
           std::string(" （タイマ調整）"_sj) + "\r\n";
}

void DaxoTest::SetUp() {
    resetProgramState();
    setHost(&host);
}

}  // namespace daxo
