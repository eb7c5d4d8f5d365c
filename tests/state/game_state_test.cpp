/*
 * Checks computeNextRow and the column functions on known rows. The caller first sets
 * gameState.rowLength to the length of the row to be made; the call then keeps the old row in
 * previousRow and overwrites currentRow with the sums modulo 10.
 */
#include "state/game_state.h"

#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class GameStateTest : public DaxoTest {};

TEST_F(GameStateTest, RowsOfThreeFiveEightTwoReduceInPlaceToTheGoal) {
    // Digits start at entry 1. Entries past the new length keep what they held: 3 5 8 2 becomes 8
    // 3 0 with the old 2 still behind it.
    currentRow = {0, 3, 5, 8, 2};
    const struct {
        std::uint16_t rowLength;
        DigitRow current, previous;
    } steps[] = {
        {3, {0, 8, 3, 0, 2}, {0, 3, 5, 8, 2}},
        {2, {0, 1, 3, 0, 2}, {0, 8, 3, 0, 2}},
        {1, {0, 4, 3, 0, 2}, {0, 1, 3, 0, 2}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.rowLength);
        gameState.rowLength = step.rowLength;
        computeNextRow();
        EXPECT_EQ(currentRow, step.current);
        EXPECT_EQ(previousRow, step.previous);
        EXPECT_EQ(gameState.rowLength, step.rowLength);
    }
}

TEST_F(GameStateTest, AFullRowOfTwentyNineStaysInsideTheArrays) {
    for (int i = 1; i <= MaxDigits; ++i) currentRow[i] = static_cast<std::uint8_t>(i % 10);
    gameState.rowLength = 28;
    computeNextRow();
    // Entry 28 comes from entries 28 and 29, the last in use: 8 + 9 = 17 gives 7.
    EXPECT_EQ(currentRow[28], (8 + 9) % 10);
    EXPECT_EQ(previousRow[29], 9);
}

TEST_F(GameStateTest, CellAndRowMarkColumnsOfACentredTenDigitBoard) {
    settings.digitCount = 10;
    gameState.boardMargin = 19;
    const struct {
        std::uint16_t rowLength, cellPosition;
        int cell, mark;
    } cases[] = {{9, 1, 24, 60}, {9, 9, 56, 60}, {1, 1, 40, 44}};
    // Cells stand 4 columns apart and the mark 4 after the last cell. Going from length 9 to 1
    // moves the first cell 2 columns per step, 24 + 8 * 2 = 40.
    for (const auto& c : cases) {
        gameState.rowLength = c.rowLength;
        gameState.cellPosition = c.cellPosition;
        EXPECT_EQ(cellColumn(), c.cell) << c.rowLength << "/" << c.cellPosition;
        EXPECT_EQ(rowCompleteColumn(), c.mark) << c.rowLength;
    }
}

}  // namespace
}  // namespace daxo
