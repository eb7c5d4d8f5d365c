/*
 * Draws the title, runs one round of the main menu and handles leaving the program. mainMenu
 * prints its bar and prompt, waits for a key or a click, blanks both lines and acts on the choice;
 * after a game or a submenu it returns, and its caller draws the title again. With the mouse on,
 * clicks are turned into the same key codes, so one switch serves both.
 */
#include "frame/title.h"

#include "board/screen_places.h"
#include "game/answer_input.h"
#include "game/play_loop.h"
#include "menus/count_menus.h"
#include "menus/print_menu.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/settings.h"

namespace daxo {

const std::string_view bannerText = "DAXO v1.23  Copyright (C) 2026 the DAXO team"_sj;

namespace {

constexpr ScreenPlace MenuBar{24, 4};
constexpr ScreenPlace ReadyPrompt{15, 15};

struct TitleLine {
    int row;
    std::string_view text;
};

constexpr TitleLine TitleFrame[] = {
    {4, "＊＊＊＊＊＊＊＊＊＊＊＊＊"_sj}, {5, "＊　　　　　　　　　　　＊"_sj},
    {6, "＊　ハロー！　ＱＺより　＊"_sj}, {7, "＊　　　　　　　　　　　＊"_sj},
    {8, "＊＊＊＊＊＊＊＊＊＊＊＊＊"_sj},
};

constexpr TitleLine TitleBlock[] = {
    {5, "　　　　　　　　　　　"_sj},
    {6, "　ぽ　こ　た　ま　る  "_sj},
    {7, "　　　　　　　　　　　"_sj},
};

// A click up to the first unit of column 21 ends the program, one up to that
// of column 61 starts a game, one beyond that is D; a key is taken untranslated.
// Kept as the original had it: docs/faithful.md, "Mouse zones of the main menu".
constexpr int EndZoneEdge = mouseUnitOfColumn(21);   // 160
constexpr int GameZoneEdge = mouseUnitOfColumn(61);  // 480

std::uint16_t readMainMenuChoice() {
    if (settings.useMouse == 1) {
        for (;;) {
            if (mouseLeftDown()) {
                // With the edges at 160 and 480, x = 160 still ends the program, 161 to 480 starts
                // a game and 481 gives D. The choice is fixed here, at the press.
                std::uint16_t choice = mouseX <= EndZoneEdge    ? Key::Escape
                                       : mouseX <= GameZoneEdge ? Key::Enter
                                                                : std::uint16_t{'D'};
                // Waits for the release, so that the same press is not taken as a click by the
                // next screen.
                while (mouseLeftDown()) {}
                return choice;
            }
            if (pollKey()) return lastKey;  // no translation in this mode
        }
    }
    waitKey();
    // Cursor and function keys begin with an ESC byte; untranslated, that byte would be taken as
    // the choice to end.
    translateSpecialKey();
    return lastKey;
}

}  // namespace

void showTitle() {
    clearScreen();
    for (const TitleLine& line : TitleFrame) {
        locate(line.row, 28);
        printStyled(Style::OnGreen, line.text);
    }
    // Drawn after the frame because it covers the frame's text: column 30 is just inside the
    // two-column star at 28, and 22 columns fill the space up to the right-hand star.
    for (const TitleLine& line : TitleBlock) {
        locate(line.row, 30);
        printStyled(Style::Reverse, line.text);
    }
    locate(TitleBanner);
    printStyled(Style::Red, bannerText);
}

void mainMenu() {
    locate(MenuBar);
    printStyled(Style::Reverse, " [ESC]...おわり "_sj);
    printSpaces(4);
    printStyled(Style::Reverse, " [実行]..ゲーム "_sj);
    printSpaces(4);
    if (settings.useMouse == 0)
        printStyled(Style::Reverse, " [TAB]...印刷 "_sj);
    else
        printSpaces(14);
    printSpaces(7);
    printStyled(Style::Reverse, " [Ｄ]...桁数 "_sj);
    locate(ReadyPrompt);
    printStyled(Style::BrightYellow, settings.useMouse == 1
                                         ? "★★  じゅんびができたら、[実行]を左クリック！  ★★      "_sj
                                         : "★★  じゅんびができたら、[実行]をおしましょう  ★★      "_sj);
    // Drops keys typed before the prompt was up, which could otherwise start a game at once.
    flushKeys();
    std::uint16_t choice = readMainMenuChoice();
    locate(MenuBar);
    // The bar takes 16+4+16+4+14+7+13 = 74 columns, so 75 blanks cover it.
    printSpaces(75);
    locate(ReadyPrompt);
    printSpaces(52);
    switch (choice) {
        case Key::Escape:
            exitProgram();
        case 'D':
        case 'd':
        // On a JIS keyboard シ shares the key of D, and セ that of P, so the choices also work in
        // kana mode.
        case Key::KanaShi:
            digitCountMenu();
            break;
        case Key::Tab:
        case 'P':
        case 'p':
        case Key::KanaSe:
            printMenu(showTitle);
            break;
        case '+':
            setTileDisplayOn();
            break;
        case '-':
            setTileDisplayOff();
            break;
        // Enter lands here, and so does every key not named above.
        default:
            playGame();
            break;
    }
}

void exitProgram() {
    beep();
    clearScreen();
    newLine();
    newLine();
    newLine();
    if (settings.recordMode != 0) saveSettings();
    if (settings.useMouse != 0) mouseEnd();
    printText("　　　　　　　　 "_sj);
    printStyled(Style::Cyan, bannerText);
    newLine();
    newLine();
    printStyled(Style::Green, "　　　　　　　　　　　　　　　　◆ ま た ね ◆"_sj);
    newLine();
    terminate();
}

// Saves while the rest of the program may still need its state: settings and timerText are copied
// first and put back, so no change saveSettings makes to them outlasts the call.
void saveSettingsOnLeaving() {
    if (settings.recordMode == 0) return;
    const Settings kept = settings;
    const TextBuffer keptTimer = timerText;
    saveSettings();
    settings = kept;
    timerText = keptTimer;
}

}  // namespace daxo
