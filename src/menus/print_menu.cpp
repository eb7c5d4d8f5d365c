/*
 * Offers five print and file actions on row 15, with the current problem on row 23. printMenu
 * draws both and hands over to printMenuKeys, which moves the cursor, runs the chosen action,
 * redraws the title and shows the printer's notices; it returns 1 for another round or 0 on ESC.
 * The cursor is the menuCursor of the menu framework, counted from 1 here, and an action that
 * opens the problem menu resets it, so the choice is kept in sheetOptions.printMenuChoice.
 */
#include "menus/print_menu.h"

#include <string>

#include "board/glyphs.h"
#include "board/problem.h"
#include "menus/count_menus.h"
#include "menus/menu_framework.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "sheets/printing.h"
#include "sheets/sheet_files.h"
#include "sheets/sheet_layout.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

const std::array<PrintMenuItem, 6> PrintMenuItems{{
    {},
    {" 画面で確認 "_sj, 9, checkAnswersOnScreen},
    {" 答えをﾌｧｲﾙ "_sj, 22, writeAnswerFile},
    {" 問題をﾌｧｲﾙ "_sj, 35, [] { writeProblemFiles(problemMenu); }},
    {" 答えの印刷 "_sj, 48, printAnswerSheet},
    {" 問題の印刷 "_sj, 61, [] { printProblemSheets(problemMenu); }},
}};

namespace {

constexpr int MenuRow = 15;
// "[TAB]...変更" under the problem line.
constexpr ScreenPlace ChangeKeyHint{24, 34};
constexpr int FirstItem = 1, LastItem = 5;

// drawPrintMenuItem draws the item under menuCursor, so the cursor is walked along the line and
// then set to the kept choice. Item 1 fills columns 9 to 20, its colon lands on 21 and item 2
// starts at 22.
void drawMenuLine() {
    for (int item = FirstItem; item < LastItem; ++item) {
        menuCursor = static_cast<std::uint16_t>(item);
        drawPrintMenuItem(0);
        printStyled(Style::Cyan, ":");
    }
    menuCursor = LastItem;
    drawPrintMenuItem(0);
    menuCursor = sheetOptions.printMenuChoice;
    drawPrintMenuItem(1);
}

// A target outside 1 to 5 leaves the cursor where it is: Right on item 5 asks for 6 and highlights
// 5 again.
void moveCursorTo(int item) {
    drawPrintMenuItem(0);
    if (item >= FirstItem && item <= LastItem) menuCursor = static_cast<std::uint16_t>(item);
    drawPrintMenuItem(1);
}

}  // namespace

void printMenu(void (*showTitle)()) {
    sheetOptions.printMenuChoice = 1;
    for (;;) {
        drawMenuLine();
        showProblemLine();
        if (printMenuKeys(showTitle) == 0) break;
        restoreCurrentRow();
    }
    sheetOptions.sheetOutput = SheetOutput::Screen;
}

int printMenuKeys(void (*showTitle)()) {
    // An ESC from an earlier menu must not linger: problemMenu takes 1 as abandoned, and runMenu
    // sets the flag without ever clearing it.
    gameState.abortRequested = 0;
    flushKeys();
    for (bool chosen = false; !chosen;) {
        waitKey();
        translateSpecialKey();
        switch (lastKey) {
            case Key::Right:
            case Key::Pc98Right:
                moveCursorTo(menuCursor + 1);
                break;
            case Key::Left:
            case Key::Backspace:
                moveCursorTo(menuCursor - 1);
                break;
            case Key::Tab:
                if (settings.inputMode == 1) {
                    generateProblem();
                    showProblemLine();
                }
                break;
            case Key::Escape:
                return 0;
            case Key::Enter:
                chosen = true;
                break;
            default:
                break;
        }
    }
    locate(23, 5);
    printSpaces(70);
    locate(ChangeKeyHint);
    printSpaces(12);
    sheetOptions.printMenuChoice = menuCursor;
    PrintMenuItems[menuCursor].action();
    std::vector<PrinterNotice> notices = printerEndJob();
    // Back to centred after each action, so a left-aligned choice in the problem menu holds for
    // one action only.
    sheetOptions.centreSheet = 1;
    clearScreen();
    showTitle();
    // Where the pages went is told on the prompt line of the fresh title, not over the sheet.
    for (const PrinterNotice& notice : notices) {
        locate(MenuRow, 9);
        printStyled(notice.style, notice.text);
        parkCursor();
        // Keys typed ahead are dropped, so each notice stays until a fresh Enter or ESC.
        flushKeys();
        while (waitKey() != Key::Enter && lastKey != Key::Escape) {}
        locate(MenuRow, 9);
        printSpaces(static_cast<int>(notice.text.size()));
    }
    return 1;
}

void drawPrintMenuItem(int highlight) {
    const PrintMenuItem& item = PrintMenuItems[menuCursor];
    locate(MenuRow, item.column);
    if (highlight == 1)
        printStyled(Style::BrightOnCyan, item.text);
    else
        printText(item.text);
}

void showProblemLine() {
    // The prompt takes 12 columns and each digit two, so starting one column further left per
    // digit keeps the line centred: 5 digits start at 29 and end at 50, 7 start at 27 and end at
    // 52.
    locate(23, 34 - settings.digitCount);
    printText("問題の数列=>"_sj);
    std::string digits;
    for (int i = 1; i <= settings.digitCount; ++i)
        digits += fullWidthDigit(problemDigits[static_cast<std::size_t>(i)]);
    printStyled(Style::BrightCyan, digits);
    if (settings.inputMode == 1) {
        locate(ChangeKeyHint);
        printStyled(Style::Green, "[TAB]...変更"_sj);
    }
}

}  // namespace daxo
