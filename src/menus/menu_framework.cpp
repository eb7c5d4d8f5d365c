#include "menus/menu_framework.h"

#include <string>

#include "menus/count_menus.h"
#include "menus/settings_menu.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace daxo {

constexpr std::array<MenuItem, 17> MenuItems{{
    {""_sj, 0},
    {" データ桁数 "_sj, 15},
    {" タイル表示 "_sj, 16},
    {" データ入力 "_sj, 17},
    {" 設定の記録 "_sj, 18},
    {" 罫線の種類 "_sj, 19},
    {" FMビープ音 "_sj, 20},
    {" マウス使用 "_sj, 21},
    {" 反転色ﾓｰﾄﾞ "_sj, 22},
    {" タイマ調整 "_sj, 23},
    {" データ桁数 "_sj, 15},
    {" 作成問題数 "_sj, 16},
    {" ヒント数字 "_sj, 17},
    {" ヒント変更 "_sj, 18},
    {" 印刷の位置 "_sj, 19},
    {" 答えも作成 "_sj, 20},
    {" 作成ﾌｧｲﾙ数 "_sj, 21},
}};

namespace {

constexpr bool labelsFillTheirColumns() {
    for (std::size_t i = 1; i < MenuItems.size(); ++i)
        if (MenuItems[i].label.size() != 12) return false;
    return true;
}
static_assert(labelsFillTheirColumns(), "a label that is not 12 bytes would break the panel's columns");

constexpr int PanelColumn = 23;
constexpr int PanelWidth = 36;
constexpr int LabelColumn = 25;
constexpr int ValueColumn = 37;
constexpr int TimerRow = 23;

// The arrows of the current item, looked up in the menu it belongs to.
const ItemActions* actionsOfCursor() {
    if (menuCursor >= 1 && menuCursor <= 9) return &settingsItemActions(menuCursor);
    if (menuCursor >= 10 && menuCursor <= 16) return &problemItemActions(menuCursor);
    return nullptr;
}

void waitForLeftRelease() {
    while (mouseLeftDown()) {}
}

// One press of the mouse in the digit-count menu; true when it leaves the menu.
bool serveMouse() {
    if (mouseRightDown()) {
        while (mouseRightDown()) {}
        return true;
    }
    if (!mouseLeftDown()) return false;
    // The field's columns 44 … 51 are units 344 … 407; as in the main menu, the
    // first unit of a zone still counts for the zone to its left.
    if (mouseX <= 344) {
        decreaseItem();
    } else if (mouseX <= 408) {
        return true;
    } else {
        increaseItem();
    }
    waitForLeftRelease();
    return false;
}

bool mouseServed() { return settings.useMouse == 1 && menuHighLimit == 2; }

}  // namespace

MenuState menuState;

void resetMenuState() { menuState = MenuState{}; }

void drawItemLabel(bool highlighted) {
    locate(MenuItems[menuCursor].row, LabelColumn);
    printStyled(highlighted ? Style::BrightYellow : Style::Reverse, MenuItems[menuCursor].label);
}

void moveCursorUp() {
    drawItemLabel(false);
    --menuCursor;
    if (menuCursor == menuLowLimit) ++menuCursor;
    drawItemLabel(true);
}

void moveCursorDown() {
    drawItemLabel(false);
    ++menuCursor;
    if (menuCursor == menuHighLimit) --menuCursor;
    drawItemLabel(true);
}

void increaseItem() {
    if (const ItemActions* a = actionsOfCursor()) a->increase();
}

void decreaseItem() {
    if (const ItemActions* a = actionsOfCursor()) a->decrease();
}

void showTimerAdjust() {
    std::string text = numberToText(settings.timerAdjust);
    // Only a file or /L can bring a value too long for the field; it shows as a
    // row of asterisks rather than running over the panel or showing a cut-off number.
    if (text.size() > timerText.capacity()) text.assign(timerText.capacity(), '*');
    timerText = text;
    padToCapacity(timerText);
    locate(TimerRow, 44);
    printSpaces(1);
    printStyled(Style::BrightCyan, timerText);
    locate(TimerRow, ValueColumn);
}

void editTimerAdjust() {
    if (menuCursor != 9) return;
    locate(TimerRow, 44);
    printSpaces(8);
    locate(TimerRow, 45);
    pushBackKey(lastKey);
    std::string text = inputLine(7);
    NumberReading n = textToNumber(text);
    if (n.ok) settings.timerAdjust = n.value;
    showTimerAdjust();
}

void runMenu() {
    bool stopped = false;
    for (bool leave = false; !leave;) {
        if (mouseServed() && serveMouse()) break;
        if (!pollKey()) continue;
        translateSpecialKey();
        switch (lastKey) {
            case 30:
            case 11:
                moveCursorUp();
                break;
            case 31:
            case 10:
                moveCursorDown();
                break;
            case 28:
            case 12:
                increaseItem();
                break;
            case 29:
            case 8:
                decreaseItem();
                break;
            case 'S':
            case 's':
            case 0xC4:
                showSettingsMenu();
                break;
            case 27:
                stopped = true;
                leave = true;
                break;
            case 13:
                leave = true;
                break;
            default:
                editTimerAdjust();
                break;
        }
    }
    if (stopped) gameState.abortRequested = 1;
    if (mouseServed()) waitForLeftRelease();
    locate(24, 66);
    printSpaces(13);
}

void drawPanel(std::string_view title, int lastRow) {
    locate(13, PanelColumn);
    printStyled(Style::BrightMagenta, title);
    drawPanelRows(14, lastRow);
}

void drawPanelRows(int firstRow, int lastRow) {
    const std::string blank(PanelWidth, ' ');
    for (int row = firstRow; row <= lastRow; ++row) {
        locate(row, PanelColumn);
        printStyled(Style::OnMagenta, blank);
    }
}

void erasePanel(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        locate(row, PanelColumn);
        printSpaces(PanelWidth);
    }
}

void drawItemLine(std::uint16_t item, bool highlighted) {
    menuCursor = item;
    drawItemLabel(highlighted);
    printStyled(Style::OnMagenta, "　"_sj);
    printStyled(Style::BrightYellow, " [←]        [→] "_sj);
}

void showItemValue(std::uint16_t item, int column, std::string_view text) {
    locate(MenuItems[item].row, column);
    printStyled(Style::BrightCyan, text);
    locate(MenuItems[item].row, ValueColumn);
}

}  // namespace daxo
