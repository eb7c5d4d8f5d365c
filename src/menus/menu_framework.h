// The one menu framework shared by the digit-count, settings and problem-creation menus.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace daxo {

struct MenuItem {
    std::string_view label;  // 12 bytes
    int row;
};
// Items 1 … 16; entry 0 is unused.
extern const std::array<MenuItem, 17> MenuItems;

struct MenuState {
    std::uint16_t menuCursor = 0;
    std::uint16_t menuLowLimit = 0;  // exclusive bounds of menuCursor
    std::uint16_t menuHighLimit = 0;
};
extern MenuState menuState;
inline std::uint16_t& menuCursor = menuState.menuCursor;
inline std::uint16_t& menuLowLimit = menuState.menuLowLimit;
inline std::uint16_t& menuHighLimit = menuState.menuHighLimit;

// " １ " … " ９ ", "１０" … "９９" for 1 … 99; entry 0 is unused.
extern const std::array<std::string_view, 100> NumberTexts;

// What the arrows do on one item, and how it shows its value.
struct ItemActions {
    void (*show)();
    void (*increase)();
    void (*decrease)();
};

// The digit count, item 1 of the settings menu and item 10 of the problem-creation menu.
extern const ItemActions DigitCountItem;

// The menu state as at program start.
void resetMenuState();

void drawItemLabel(bool highlighted);
void moveCursorUp();
void moveCursorDown();
void increaseItem();
void decreaseItem();
void showDigitCount();
void showTimerAdjust();
void editTimerAdjust();
void runMenu();

// The pieces the three menus are drawn from.
// The title on row 13 and the magenta panel on rows 14 … lastRow, columns 23 … 58.
void drawPanel(std::string_view title, int lastRow);
void drawPanelRows(int firstRow, int lastRow);
// Rows firstRow … lastRow of the panel back to blank screen.
void erasePanel(int firstRow, int lastRow);
// menuCursor ← item; its label, the full-width space and the two arrows.
void drawItemLine(std::uint16_t item, bool highlighted);
// A value text at column of the item's row in BrightCyan; the cursor then waits at column 37.
void showItemValue(std::uint16_t item, int column, std::string_view text);

// Shows one of the 8-byte texts of a setting whose values run from first up;
// a value outside them is first brought to the nearer end, so the stepped
// settings stop at their ends and no value indexes outside its texts.
template <class T, std::size_t N>
void showChoice(std::uint16_t item, T& value, const std::array<std::string_view, N>& texts,
                std::type_identity_t<T> first = 0) {
    const T last = static_cast<T>(first + static_cast<T>(N - 1));
    if (value < first) value = first;
    if (value > last) value = last;
    showItemValue(item, 44, texts[static_cast<std::size_t>(value - first)]);
}

}  // namespace daxo
