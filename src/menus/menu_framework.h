// The one menu framework shared by the digit-count, settings and problem-creation menus.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "common/sjis.h"
#include "platform/screen.h"

namespace daxo {

// The digit-count menu's " [Ｓ]...設定 " in the menu bar.
inline constexpr ScreenPlace SettingsKeyHint{24, 66};

// One line of a menu panel.  The framework draws the value with show after each
// arrow; show draws and changes nothing, and an arrow changes the value and
// draws only the other items it changes with it.
struct MenuItem {
    std::string_view label;  // 12 bytes
    int row;
    void (*show)(const MenuItem& item);
    void (*increase)();         // the right arrow; nullptr for none
    void (*decrease)();         // the left arrow; nullptr for none
    void (*typed)() = nullptr;  // any other key, lastKey holding it (the typed timer value)
};

// A key of one menu beyond the arrows, Enter and ESC.
struct MenuKey {
    std::uint16_t code;
    void (*action)();
};

struct Menu {
    std::span<const MenuItem> items;
    std::span<const MenuKey> keys;
    // With the mouse on, a look at the mouse before each key; true leaves the menu.
    bool (*mouse)() = nullptr;
};

// Whether every label fills its 12 columns, which the panel's columns need.
constexpr bool labelsFitThePanel(std::span<const MenuItem> items) {
    for (const MenuItem& item : items)
        if (item.label.size() != 12) return false;
    return true;
}

struct MenuState {
    const Menu* menu = nullptr;  // the one runMenu walks
    std::uint16_t menuCursor = 0;
};
extern MenuState menuState;
// The item of the current menu under the cursor, counted from 0 (the print menu counts its own, from 1).
inline std::uint16_t& menuCursor = menuState.menuCursor;

// menu becomes the one runMenu walks, its cursor on the first item.
void useMenu(const Menu& menu);
const MenuItem& currentItem();

// " １ " … " ９ ", "１０" … "９９" for 1 … 99; entry 0 is unused.
extern const std::array<std::string_view, 100> NumberTexts;

// The digit count, the first item of the digit-count, settings and problem-creation menus.
void showDigitCount(const MenuItem& item);
// The count at its place in the panel's first line (as in the problem prompt).
void showDigitCount();
void increaseDigitCount();
void decreaseDigitCount();
// Brings the digit count into the range the menus allow now: at most
// LongestPlayable while problems are made at random for the screen.
void settleDigitCount();
inline constexpr MenuItem DigitCountItem{" データ桁数 "_sj, 15, showDigitCount, increaseDigitCount,
                                         decreaseDigitCount};

// The menu state as at program start.
void resetMenuState();

void drawItemLabel(bool highlighted);  // of the current item
void drawItemLabel(const MenuItem& item, bool highlighted);
void moveCursorUp();
void moveCursorDown();
void increaseItem();
void decreaseItem();
void waitForLeftRelease();
void showTimerAdjust(const MenuItem& item);
void editTimerAdjust();
void runMenu();

// The pieces the three menus are drawn from.
// The title on row 13 and the magenta panel on rows 14 … lastRow, columns 23 … 58.
void drawPanel(std::string_view title, int lastRow);
void drawPanelRows(int firstRow, int lastRow);
// Rows firstRow … lastRow of the panel back to blank screen.
void erasePanel(int firstRow, int lastRow);
// The item's label, the full-width space and the two arrows.
void drawItemLine(const MenuItem& item, bool highlighted);
// A value text at column of the item's row in BrightCyan; the cursor then waits at column 37.
void showItemValue(const MenuItem& item, int column, std::string_view text);

// The nearest value of first … last: where the stepped settings stop.
template <class T>
T nearestOf(T value, std::type_identity_t<T> first, std::type_identity_t<T> last) {
    return value < first ? first : value > last ? last : value;
}

// Shows one of the 8-byte texts of a setting whose values run from first up;
// a value outside them (only a hand-edited file brings one) shows as the nearer end.
template <class T, std::size_t N>
void showChoice(const MenuItem& item, T value, const std::array<std::string_view, N>& texts,
                std::type_identity_t<T> first = 0) {
    const T shown = nearestOf(value, first, static_cast<T>(first + static_cast<T>(N - 1)));
    showItemValue(item, 44, texts[static_cast<std::size_t>(shown - first)]);
}

// One step of a setting that stops at its ends, counted from the value it shows.
template <class T>
void stepChoice(T& value, int step, std::type_identity_t<T> first, std::type_identity_t<T> last) {
    const int next = static_cast<int>(nearestOf(value, first, last)) + step;
    value = static_cast<T>(nearestOf(next, static_cast<int>(first), static_cast<int>(last)));
}

}  // namespace daxo
