/*
 * Runs whichever menu useMenu last made current and draws the panel pieces the menus share. On
 * each pass runMenu looks at the mouse, polls a key and turns it into a cursor move, a step of the
 * current item, a menu key's action or the item's typed handler. The item is found through
 * menuState, so useMenu has to come first. A key's action may itself call useMenu; the loop reads
 * menuState afresh and carries on with the new menu.
 */
#include "menus/menu_framework.h"

#include <string>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace daxo {

namespace {

constexpr int PanelColumn = 23;
constexpr int PanelWidth = 36;
constexpr int LabelColumn = 25;
// A label of 12 columns from 25 ends at 36, so this is the first column after it, where the cursor
// waits once a value is drawn.
constexpr int ValueColumn = 37;

bool mouseServed() { return settings.useMouse == 1 && menuState.menu->mouse != nullptr; }

const MenuKey* keyOfMenu(std::uint16_t code) {
    for (const MenuKey& key : menuState.menu->keys)
        if (key.code == code) return &key;
    return nullptr;
}

}  // namespace

MenuState menuState;

// Assigning into the existing object keeps the menuCursor reference bound to it. The menu pointer
// is null afterwards until the next useMenu.
void resetMenuState() { menuState = MenuState{}; }

void waitForLeftRelease() {
    while (mouseLeftDown()) {}
}

void useMenu(const Menu& menu) {
    menuState.menu = &menu;
    menuCursor = 0;
}

const MenuItem& currentItem() { return menuState.menu->items[menuCursor]; }

void drawItemLabel(bool highlighted) { drawItemLabel(currentItem(), highlighted); }

void drawItemLabel(const MenuItem& item, bool highlighted) {
    locate(item.row, LabelColumn);
    printStyled(highlighted ? Style::BrightYellow : Style::Reverse, item.label);
}

void moveCursorUp() {
    drawItemLabel(false);
    if (menuCursor > 0) --menuCursor;
    drawItemLabel(true);
}

void moveCursorDown() {
    drawItemLabel(false);
    // The cursor stops at the last item instead of wrapping: with 7 items it goes no further than
    // 6.
    if (menuCursor + 1u < menuState.menu->items.size()) ++menuCursor;
    drawItemLabel(true);
}

void increaseItem() {
    const MenuItem& item = currentItem();
    if (!item.increase) return;
    item.increase();
    item.show(item);
}

void decreaseItem() {
    const MenuItem& item = currentItem();
    if (!item.decrease) return;
    item.decrease();
    item.show(item);
}

void showTimerAdjust(const MenuItem& item) {
    std::string text = numberToText(settings.timerAdjust);
    // Only a file or /L can bring a value too long for the field; it shows as a
    // row of asterisks rather than running over the panel or showing a cut-off number.
    if (text.size() > timerText.capacity()) text.assign(timerText.capacity(), '*');
    timerText = text;
    padToCapacity(timerText);
    locate(item.row, 44);
    printSpaces(1);
    printStyled(Style::BrightCyan, timerText);
    locate(item.row, ValueColumn);
}

void editTimerAdjust() {
    const MenuItem& item = currentItem();
    locate(item.row, 44);
    printSpaces(8);
    locate(item.row, 45);
    // runMenu has already taken the key that began the typing; pushed back, it becomes the first
    // one inputLine reads.
    pushBackKey(lastKey);
    std::string text = inputLine(7);
    NumberReading n = textToNumber(text);
    // Text that does not read as a number leaves the old value, which is then drawn over what was
    // typed.
    if (n.ok) settings.timerAdjust = n.value;
    showTimerAdjust(item);
}

void runMenu() {
    bool stopped = false;
    for (bool leave = false; !leave;) {
        // Leaving by the mouse counts like Enter, since stopped remains false.
        if (mouseServed() && menuState.menu->mouse()) break;
        if (!pollKey()) continue;
        translateSpecialKey();
        switch (lastKey) {
            case Key::Up:
            case Key::Pc98Up:
                moveCursorUp();
                break;
            case Key::Down:
            case Key::Pc98Down:
                moveCursorDown();
                break;
            case Key::Right:
            case Key::Pc98Right:
                increaseItem();
                break;
            case Key::Left:
            case Key::Backspace:
                decreaseItem();
                break;
            case Key::Escape:
                stopped = true;
                leave = true;
                break;
            case Key::Enter:
                leave = true;
                break;
            default:
                // The menu's own keys go before typed, so S opens the settings menu even on the
                // timer line.
                if (const MenuKey* key = keyOfMenu(lastKey))
                    key->action();
                else if (currentItem().typed)
                    currentItem().typed();
                break;
        }
    }
    // Only ESC sets this, and nothing here clears it. Values already stepped are not put back; a
    // caller that wants that must do it, as problemMenu does for the digit count.
    if (stopped) gameState.abortRequested = 1;
    if (mouseServed()) waitForLeftRelease();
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

void drawItemLine(const MenuItem& item, bool highlighted) {
    drawItemLabel(item, highlighted);
    // This follows straight on from the label, filling columns 37 and 38. The arrows then start at
    // 39 and leave columns 44 to 51 blank for the value, so a line must be drawn before its value.
    printStyled(Style::OnMagenta, "　"_sj);
    if (item.increase)
        printStyled(Style::BrightYellow, " [←]        [→] "_sj);
    else
        printSpaces(18);
}

void showItemValue(const MenuItem& item, int column, std::string_view text) {
    locate(item.row, column);
    printStyled(Style::BrightCyan, text);
    locate(item.row, ValueColumn);
}

}  // namespace daxo
