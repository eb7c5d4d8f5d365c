/*
 * Prints the board as text, a triangle whose rows lose a cell at each step down to the single goal
 * cell. The problem row starts at the margin; the rows below add an indent worked out from
 * settings.digitCount and gameState.rowLength. rowLength must therefore be right before a row is
 * drawn: drawProblemRow sets it for the row below, and drawFinalRows sets it to 1 for the goal.
 * The printed row numbers come from gameState.rowNumber.
 */
#include "board/board.h"

#include "board/glyphs.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

namespace {

// A rule line: left piece, joins for every further cell, right piece.
void printRule(const PieceTable& left, const PieceTable& join, const PieceTable& right, int cells) {
    printText(piece(left));
    for (int i = 1; i < cells; ++i) printText(piece(join));
    printText(piece(right));
}

void printCell(const PieceTable& wall, std::string_view content, bool digit) {
    printText(piece(wall));
    if (digit)
        printStyled(Style::BrightYellow, content);
    else
        printText(content);
}

// Cells 1 … count of row, each behind its wall, and the closing wall.
void printDigitCells(const DigitRow& row, int count) {
    // Digit rows count from 1, so row[0] is not read here.
    for (int i = 1; i <= count; ++i) printCell(WallPiece, fullWidthDigit(row[i]), true);
    printText(piece(WallPiece));
}

void printEmptyCells(int count) {
    for (int i = 1; i <= count; ++i) printCell(WallPiece, "　"_sj, false);
    printText(piece(WallPiece));
}

void printGoalCell(std::string_view content, bool digit) {
    printText(indentText());
    printCell(GoalWallPiece, content, digit);
    printText(piece(GoalWallPiece));
    printNumber(gameState.rowNumber);
    newLine();
    printText(indentText());
    printText(piece(GoalBottomPiece));
    newLine();
}

void printPairBottom() {
    printText(indentText());
    printText(piece(PairBottomPiece));
    newLine();
}

}  // namespace

std::string marginText() {
    if (sheetOptions.centreSheet == 0) {
        gameState.boardMargin = 0;
        return {};
    }
    // Each cell counts as 4 of 78 columns: 10 digits give (78 - 40) / 2 = 19. From 20 digits on
    // the board leaves no room, and the margin must not go below 0, since it becomes a string
    // length.
    gameState.boardMargin = (78 - 4 * settings.digitCount) / 2;
    if (gameState.boardMargin <= 0) gameState.boardMargin = 0;
    return std::string(static_cast<std::size_t>(gameState.boardMargin), ' ');
}

std::string indentText() {
    std::string text = marginText();
    // One wide space for each cell the row lacks: with 10 digits and a rowLength of 7, three are
    // added.
    for (int i = gameState.rowLength; i < settings.digitCount; ++i) text += "　"_sj;
    return text;
}

void drawProblemRow() {
    const int n = settings.digitCount;
    gameState.rowLength = static_cast<std::uint16_t>(n - 1);
    locate(19, 1);
    printText(marginText());
    printRule(TopLeftPiece, TopJoinPiece, TopRightPiece, n);
    newLine();
    printText(marginText());
    printDigitCells(problemDigits, n);
    newLine();
    printText(marginText());
    printRule(BottomLeftPiece, BottomJoinPiece, BottomRightPiece, n);
    newLine();
}

void drawEmptyRow() {
    printText(indentText());
    printEmptyCells(gameState.rowLength);
    printNumber(gameState.rowNumber);
    newLine();
    printText(indentText());
    printRule(BottomLeftPiece, BottomJoinPiece, BottomRightPiece, gameState.rowLength);
    newLine();
}

void drawEmptyPairRow() {
    printText(indentText());
    printEmptyCells(2);
    printNumber(gameState.rowNumber);
    newLine();
    printPairBottom();
}

void drawEmptyGoalCell() { printGoalCell("　"_sj, false); }

void drawFinalRows() {
    computeNextRow();
    printText(indentText());
    printDigitCells(currentRow, 2);
    printNumber(gameState.rowNumber);
    newLine();
    printPairBottom();
    // Set before printGoalCell, whose indent depends on rowLength; rowNumber likewise goes up
    // before it is printed.
    gameState.rowLength = 1;
    computeNextRow();
    ++gameState.rowNumber;
    printGoalCell(fullWidthDigit(currentRow[1]), true);
}

}  // namespace daxo
