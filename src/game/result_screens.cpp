/*
 * Draws the tile hint, the result screen and the length warning at fixed places, from gameState
 * and settings. The hint shows the two digits above the current cell as gauges of ten squares, or
 * wipes them when it is switched off. showResults needs startSecond and endSecond filled in, and
 * works out elapsedSeconds itself before it builds the time in large digits. Widths are counted in
 * Shift-JIS, where a full-width character takes two bytes and two columns.
 */
#include "game/result_screens.h"

#include <array>
#include <string>

#include "board/glyphs.h"
#include "platform/platform.h"
#include "state/digit_count.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/timing.h"

namespace daxo {

namespace {

struct HintLine {
    int line;
    bool boxed;  // drawn in Green; the blank lines are plain
    std::string_view text;
};

// 34 columns each from column 24: blank bands above and below the box clear
// what scrolling has moved up from the box drawn for the cell before.
constexpr HintLine TileHintLines[] = {
    {2, false, "　　　　　　　　　　　　　　　　　"_sj}, {3, false, "　　　　　　　　　　　　　　　　　"_sj},
    {4, true, "　 ･--------------------------･ 　"_sj},  {5, true, "　 |                          | 　"_sj},
    {6, true, "　 | ＋                       | 　"_sj},  {7, true, "　 |                          | 　"_sj},
    {8, true, "　 ･--------------------------･ 　"_sj},  {9, false, "　　　　　　　　　　　　　　　　　"_sj},
};

// 30 columns from column 26 reach column 55, enough to cover the box, which spans columns 27 to
// 54.
constexpr std::string_view HintClearing = "　　　　　　　　　　　　　　　"_sj;  // 15 full-width spaces

constexpr std::string_view WarningIndent = "　　　　　　　　"_sj;  // 8 full-width spaces
// 46 columns, which with "%%" on both sides make the 50 of the warning's edge.
constexpr std::string_view WarningBlank =
    "　　　　　　　　　　　　　　　　　　　　　　　"_sj;  // 23 full-width spaces

constexpr int SecondsPerDay = 24 * 60 * 60;

void printWarningEdge() {
    printText(WarningIndent);
    printStyled(Style::OnRed, std::string(50, '%'));
    newLine();
}

// inside must be 23 full-width characters wide, or the right border will not line up with the
// edges.
void printWarningLine(std::string_view inside) {
    printText(WarningIndent);
    printStyled(Style::OnRed, "%%");
    printStyled(Style::Reverse, inside);
    printStyled(Style::OnRed, "%%");
    newLine();
}

}  // namespace

// Collects the squares in two strings, so that each is printed once in its own style. For 3 the
// yellow part is "３ ■■■" and the plain part "□□ □□□□□"; for 7 they are "７ ■■■■■ ■■" and "□□□".
void printDigitGauge(int d) {
    // The ten squares fall into two groups of five; the space between them goes
    // with the fifth square, so it is yellow once five are filled.
    std::string filled(fullWidthDigit(d));
    filled += ' ';
    std::string empty;
    for (int square = 1; square <= 10; ++square) {
        std::string& part = square <= d ? filled : empty;
        part += square <= d ? "■"_sj : "□"_sj;
        if (square == 5) part += ' ';
    }
    printStyled(Style::BrightYellow, filled);
    printText(empty);
}

void drawTileHint() {
    if (settings.tileDisplay != 0) {
        for (const HintLine& hint : TileHintLines) {
            locate(hint.line, 24);
            if (hint.boxed)
                printStyled(Style::Green, hint.text);
            else
                printText(hint.text);
        }
        locate(5, 29);
        // The answer of a cell comes from the digit above it and that digit's right-hand
        // neighbour, so the row above must hold an entry at cellPosition + 1.
        printDigitGauge(previousRow[gameState.cellPosition]);
        locate(7, 29);
        printDigitGauge(previousRow[gameState.cellPosition + 1]);
    } else {
        for (int line = 4; line <= 8; ++line) {
            locate(line, 26);
            printText(HintClearing);
        }
    }
    parkCursor();
}

void showResults() {
    // Lines 1 … 5 the glyph rows, 6 the asterisk rule, 7 the blank band; entry 0 unused.
    std::array<std::string, 8> TimeBanner{};

    locate(24, 1);
    printStyled(Style::BrightWhite, " ★ ゴール ★"_sj);
    printStyled(Style::BrightGreen, "  　● がんばったね ● "_sj);
    locate(14, 57);
    printText("( ");
    printNumber(settings.digitCount);
    printText("ｹﾀ ﾉ ﾓﾝﾀﾞｲ )"_sj);
    locate(16, 57);
    printStyled(Style::Cyan, "● せいかい："_sj);
    printNumber(gameState.correctCount);
    locate(18, 57);
    printStyled(Style::Magenta, "▲ まちがい："_sj);
    printNumber(gameState.wrongCount);

    const bool perfect = gameState.gamePerfect == 1;
    if (perfect) {
        locate(20, 53);
        printStyled(Style::BrightOnRed, " ********************** ");
        locate(21, 53);
        printStyled(Style::BrightOnWhite, " ※ １００点まん点！ ※ "_sj);
        locate(22, 53);
        printStyled(Style::BrightOnRed, " ********************** ");
    }

    if (settings.fmBeep == 1) {
        fmScaleDown();
    } else {
        waitTenth();
        waitTenth();
        beep();
    }

    // The readings are seconds of the day, so only a game that passes midnight wraps.
    if (gameState.startSecond > gameState.endSecond) gameState.endSecond += SecondsPerDay;
    // A game from 86390 to 5 has had its end raised to 86405, which gives 15 seconds.
    gameState.elapsedSeconds = gameState.endSecond - gameState.startSecond;

    const std::string elapsedText = numberToText(gameState.elapsedSeconds);
    // The band and the rule are one column wider than 9 for each digit: a time of two digits makes
    // them 19 wide.
    TimeBanner[7].assign(1, ' ');
    for (char digitCharacter : elapsedText) {
        const int bannerDigit = digitValue(static_cast<unsigned char>(digitCharacter)).value;
        // Each digit has five rows, counted from 1: digit 0 uses entries 1 to 5, digit 3 uses 16
        // to 20.
        for (int r = 1; r <= 5; ++r) TimeBanner[r] += BigDigitGlyphs[5 * bannerDigit + r];
        TimeBanner[6] += "*********";
        TimeBanner[7] += "         ";
    }
    for (int r = 1; r <= 5; ++r) TimeBanner[r] += ' ';
    TimeBanner[6] += '*';

    // A perfect game gets the coloured style, any other the plain text.
    const auto showBannerLine = [perfect](int line, Style perfectStyle, std::string_view text) {
        locate(line, 2);
        if (perfect)
            printStyled(perfectStyle, text);
        else
            printText(text);
    };
    showBannerLine(14, Style::BrightOnRed, TimeBanner[7]);
    showBannerLine(15, Style::BrightOnYellow, TimeBanner[6]);
    for (int r = 1; r <= 5; ++r) {
        locate(15 + r, 2);
        printStyled(perfect ? Style::BrightOnWhite : Style::Red, TimeBanner[r]);
    }
    showBannerLine(21, Style::BrightOnYellow, TimeBanner[6]);
    TimeBanner[7].resize(TimeBanner[7].size() - 2);
    TimeBanner[7] += "秒"_sj;
    showBannerLine(22, Style::BrightOnRed, TimeBanner[7]);
    parkCursor();
}

void warnTooManyDigits() {
    newLine();
    newLine();
    printWarningEdge();
    printWarningLine(WarningBlank);
    printWarningLine("　データ桁数が多すぎるのでゲームはできません。"_sj);
    printWarningLine(WarningBlank);
    printWarningLine("　　　　　　　　　１９桁にします。　　　　　　"_sj);
    printWarningLine(WarningBlank);
    printWarningEdge();
    newLine();
    // Lowers the setting itself, so the next game starts with a length that can be played. The
    // message above names 19 in fixed text and must be changed along with LongestPlayable.
    settings.digitCount = LongestPlayable;
}

}  // namespace daxo
