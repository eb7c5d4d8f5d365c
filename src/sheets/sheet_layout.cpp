#include "sheets/sheet_layout.h"

#include <string>
#include <string_view>

#include "board/board.h"
#include "board/glyphs.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/digit_count.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "state/timing.h"

namespace daxo {

SheetFiles sheetFiles;

namespace {

// The line of the sheet being built: 4 × 29 + 2 bytes at the most, a ruled
// row of the longest problem, within the 120 bytes of the printer's line.
TextBuffer sheetLine{120};

}  // namespace

void resetSheetState() {
    sheetFiles = SheetFiles{};
    sheetLine.clear();
}

namespace {

constexpr std::string_view SheetHeading = "　　★ぽこたまるゲーム★ by QZ"_sj;
constexpr std::string_view BlankCell = "　"_sj;
constexpr int EchoTopRow = 19;
constexpr int FormFeed = 12;

// Frames of more than 19 digits are wider than the screen, so the echo then
// shows the digits and row numbers alone.
bool framesEchoed() { return settings.digitCount <= LongestPlayable; }

// Starts a line with its margin or indentation; the digits-only echo puts
// `spaces` half-width spaces in its place.
void startLine(std::string_view lead, int spaces) {
    sheetLine = lead;
    if (framesEchoed())
        printText(lead);
    else
        printSpaces(spaces);
}

void addPiece(const PieceTable& table) {
    std::string_view text = piece(table);
    sheetLine += text;
    if (framesEchoed()) printText(text);
}

void addCell(std::string_view text, Style style) {
    sheetLine += text;
    printStyled(style, text);
}

void addRowNumber() {
    sheetLine += numberToText(gameState.rowNumber);
    printNumber(gameState.rowNumber);
}

// Sends the line; a line the echo shows also ends its screen line.
void endLine(bool echoed) {
    emitSheetLine();
    if (echoed) newLine();
}

void frameEnd() { endLine(framesEchoed()); }

// The header, the boxes and the end block go to the output only.
void unechoedLine(std::string_view margin, std::string_view text) {
    sheetLine = margin;
    sheetLine += text;
    emitSheetLine();
}

// A ruled line over or under `cells` cells: the left piece, a join between
// every two cells, the right piece.
void ruledLine(std::string_view lead, int cells, const PieceTable& left, const PieceTable& join,
               const PieceTable& right) {
    startLine(lead, 0);
    addPiece(left);
    for (int i = 1; i < cells; ++i) addPiece(join);
    addPiece(right);
    frameEnd();
}

std::string_view cellText(int i) {
    int digit = currentRow[static_cast<std::size_t>(i)];
    if (sheetOptions.problemSheet == 1 && digit != sheetOptions.hintDigit) return BlankCell;
    return fullWidthDigit(digit);
}

void problemFrame(const std::string& margin) {
    const int n = settings.digitCount;
    gameState.rowLength = static_cast<std::uint16_t>(n - 1);

    ruledLine(margin, n, TopLeftPiece, TopJoinPiece, TopRightPiece);

    startLine(margin, 0);
    for (int i = 1; i <= n; ++i) {
        addPiece(WallPiece);
        addCell(fullWidthDigit(problemDigits[static_cast<std::size_t>(i)]), Style::Yellow);
    }
    addPiece(WallPiece);
    endLine(true);

    ruledLine(margin, n, BottomLeftPiece, BottomJoinPiece, BottomRightPiece);
}

// The indentation of the row of rowLength digits, and its place in the digits-only echo.
void startRow() { startLine(indentText(), settings.digitCount - gameState.rowLength); }

void numberedRow() {
    ++gameState.rowNumber;
    computeNextRow();
    const int length = gameState.rowLength;

    startRow();
    for (int i = 1; i <= length; ++i) {
        addPiece(WallPiece);
        addCell(cellText(i), Style::Green);
    }
    addPiece(WallPiece);
    addRowNumber();
    endLine(true);

    ruledLine(indentText(), length, BottomLeftPiece, BottomJoinPiece, BottomRightPiece);
}

// After each numbered row: a key per row while only the screen is shown, and
// ESC at any time stops the output and lets the rest follow without waiting.
// Returns false after the row of three digits, which the last two rows follow at once.
// Kept as the original had it: docs/faithful.md, "Sheets".
bool afterNumberedRow() {
    if (sheetOptions.sheetOutput == SheetOutput::Screen && gameState.abortRequested == 0) {
        waitKey();
        translateSpecialKey();
        if (lastKey == Key::Escape) gameState.abortRequested = 1;
    }
    if (gameState.rowLength == 3) return false;
    if (pollKey()) {
        translateSpecialKey();
        if (lastKey == Key::Escape) {
            sheetOptions.sheetOutput = SheetOutput::Screen;
            gameState.abortRequested = 1;
        }
    }
    waitTenth();
    return true;
}

// The row of two digits and the goal show their digits on every sheet and carry no number.
void closingRow(const PieceTable& wall, const PieceTable& bottom) {
    ++gameState.rowNumber;
    computeNextRow();
    startRow();
    for (int i = 1; i <= gameState.rowLength; ++i) {
        addPiece(wall);
        addCell(fullWidthDigit(currentRow[static_cast<std::size_t>(i)]), Style::Yellow);
    }
    addPiece(wall);
    endLine(true);
    startLine(indentText(), 0);
    addPiece(bottom);
    frameEnd();
}

void finalRows() {
    closingRow(WallPiece, PairBottomPiece);
    gameState.rowLength = 1;
    closingRow(GoalWallPiece, GoalBottomPiece);
    if (!framesEchoed()) newLine();
}

void endBlock(const std::string& margin) {
    if (sheetOptions.problemSheet == 1) {
        unechoedLine(margin, piece(TimeBoxTop));
        unechoedLine(margin, piece(TimeBoxMiddle));
        unechoedLine(margin, piece(TimeBoxBottom));
    } else {
        for (int i = 0; i < 3; ++i) unechoedLine({}, {});
    }
}

}  // namespace

void emitSheetLine() {
    switch (sheetOptions.sheetOutput) {
        case SheetOutput::Printer:
            printerText(sheetLine);
            printerNewLine();
            break;
        case SheetOutput::Files:
            fileWriteLine(sheetOptions.toAnswerFile == 1 ? sheetFiles.answerFile : sheetFiles.problemFile,
                          sheetLine);
            break;
        default:
            break;
    }
}

void produceSheet() {
    flushKeys();
    for (int i = 0; i < 6; ++i) newLine();
    locate(EchoTopRow, 1);
    gameState.rowNumber = 0;

    const std::string margin = marginText();
    unechoedLine(margin, SheetHeading);
    unechoedLine(margin, piece(NameBoxTop));
    unechoedLine(margin, piece(NameBoxMiddle));
    unechoedLine(margin, piece(NameBoxBottom));
    problemFrame(margin);
    for (;;) {
        numberedRow();
        bool more = afterNumberedRow();
        --gameState.rowLength;
        if (!more) break;
    }
    finalRows();
    endBlock(margin);
    if (sheetOptions.sheetOutput == SheetOutput::Printer) printerChar(FormFeed);
}

void restoreCurrentRow() {
    for (int i = 1; i <= settings.digitCount && i < static_cast<int>(currentRow.size()); ++i)
        currentRow[static_cast<std::size_t>(i)] = problemDigits[static_cast<std::size_t>(i)];
}

}  // namespace daxo
