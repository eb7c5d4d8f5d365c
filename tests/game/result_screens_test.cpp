/*
 * Draws the digit gauge and the tile hint directly and reads them back from the simulated screen,
 * then plays part of a game to see that the hint matches the cell being asked. The hint is built
 * from shared state, so previousRow, cellPosition and tileDisplay must be set before drawTileHint
 * is called.
 */
#include "game/result_screens.h"

#include "board/glyphs.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/game_run.h"

namespace daxo {
namespace {

class ResultScreensTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Mode 1 draws true background colours; 0 would use reverse video.
        settings.reverseColourMode = 1;
    }
};

TEST_F(ResultScreensTest, GaugesShowTheDigitAsFilledSquaresInTwoGroupsOfFive) {
    const std::string_view gauges[10][2] = {
        {"０ "_sj, "□□□□□ □□□□□"_sj}, {"１ ■"_sj, "□□□□ □□□□□"_sj}, {"２ ■■"_sj, "□□□ □□□□□"_sj},
        {"３ ■■■"_sj, "□□ □□□□□"_sj}, {"４ ■■■■"_sj, "□ □□□□□"_sj}, {"５ ■■■■■ "_sj, "□□□□□"_sj},
        {"６ ■■■■■ ■"_sj, "□□□□"_sj}, {"７ ■■■■■ ■■"_sj, "□□□"_sj}, {"８ ■■■■■ ■■■"_sj, "□□"_sj},
        {"９ ■■■■■ ■■■■"_sj, "□"_sj},
    };
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        locate(1 + d, 1);
        printDigitGauge(d);
        // In Shift-JIS text bytes equal columns, so this length is the last yellow column. For 3
        // it is 2 + 1 + 3 * 2 = 9, and column 10 is plain. From 5 upwards the gap between the
        // groups is yellow too.
        const auto yellow = static_cast<int>(gauges[d][0].size());
        EXPECT_EQ(host.screen.text(1 + d, 1, 25),
                  std::string(gauges[d][0]) + std::string(gauges[d][1]) + " ");
        EXPECT_EQ(host.screen.cell(1 + d, yellow).attributes, attributesOf(Style::BrightYellow));
        EXPECT_EQ(host.screen.cell(1 + d, yellow + 1).attributes, CellAttributes{});
    }
}

TEST_F(ResultScreensTest, TileHintShowsTheTwoDigitsAboveTheCellAndClearsWhenOff) {
    previousRow = {0, 3, 7, 1, 5};
    gameState.rowLength = 3;
    settings.tileDisplay = 1;
    const std::string_view blankBand = "　　　　　　　　　　　　　　　　　"_sj;
    // Cell 1 shows slots 1 and 2, the digits 3 and 7; cell 3 shows slots 3 and 4, the digits 1 and
    // 5, which end the row.
    for (int cell : {1, 3}) {
        SCOPED_TRACE(cell);
        gameState.cellPosition = static_cast<std::uint16_t>(cell);
        drawTileHint();
        EXPECT_EQ(host.screen.text(2, 24, 34), blankBand);
        EXPECT_EQ(host.screen.text(3, 24, 34), blankBand);
        EXPECT_EQ(host.screen.text(4, 24, 34), "　 ･--------------------------･ 　"_sj);
        EXPECT_EQ(host.screen.text(6, 24, 34), "　 | ＋                       | 　"_sj);
        EXPECT_EQ(host.screen.text(8, 24, 34), "　 ･--------------------------･ 　"_sj);
        EXPECT_EQ(host.screen.text(9, 24, 34), blankBand);
        EXPECT_EQ(host.screen.cell(4, 27).attributes, attributesOf(Style::Green));
        EXPECT_EQ(host.screen.text(5, 24, 34).substr(0, 5), "　 | "_sj);
        EXPECT_EQ(host.screen.text(5, 29, 2), fullWidthDigit(previousRow[cell]));
        EXPECT_EQ(host.screen.text(7, 29, 2), fullWidthDigit(previousRow[cell + 1]));
        EXPECT_EQ(host.screen.text(5, 54, 4), "| 　"_sj);
        EXPECT_EQ(host.screen.cursorRow(), 22);
    }

    // The box from the loop is still on the screen, so this proves that switching off wipes it.
    settings.tileDisplay = 0;
    drawTileHint();
    for (int line = 4; line <= 8; ++line)
        EXPECT_EQ(host.screen.text(line, 26, 30), "　　　　　　　　　　　　　　　"_sj) << line;
    EXPECT_EQ(host.screen.text(2, 24, 34), blankBand);
    EXPECT_EQ(host.screen.cursorRow(), 22);
    EXPECT_EQ(host.screen.cursorColumn(), 1);
}

TEST_F(ResultScreensTest, DuringAGameTheHintFollowsTheCellAsked) {
    configure({.tileDisplay = 1});
    VirtualConsole s;
    Digits firstRow;
    playFromMenu([&](const Digits& p) {
        firstRow = rowsBelow(p)[0];
        // Three keys fill the first row and the fourth answers the first cell of the second,
        // leaving its second cell asked.
        answer(answerKeys(p).substr(0, 4));
        capture(s);
        host.press(keys::Esc);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    // The second cell of the two-cell row adds the second and third digits of the first row.
    EXPECT_EQ(s.text(5, 29, 2), fullWidthDigit(firstRow[1]));
    EXPECT_EQ(s.text(7, 29, 2), fullWidthDigit(firstRow[2]));
    EXPECT_EQ(s.text(4, 24, 34), "　 ･--------------------------･ 　"_sj);
}

}  // namespace
}  // namespace daxo
