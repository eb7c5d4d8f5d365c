// The one menu framework shared by the digit-count, settings and problem-creation menus.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace daxo {

struct MenuItem {
    std::string_view label;  // 12 bytes
    int row;
};
// Items 1 … 16; entry 0 is unused.
extern const std::array<MenuItem, 17> MenuItems;

struct MenuState {
    std::uint16_t menuCursor = 0;
    std::uint16_t menuLowLimit = 0;   // exclusive bounds of menuCursor
    std::uint16_t menuHighLimit = 0;
};
extern MenuState menuState;
inline std::uint16_t& menuCursor = menuState.menuCursor;
inline std::uint16_t& menuLowLimit = menuState.menuLowLimit;
inline std::uint16_t& menuHighLimit = menuState.menuHighLimit;

// " １ " … " ９ ", "１０" … "９９" for 1 … 99; entry 0 is unused.
extern const std::array<std::string_view, 100> NumberTexts;

void drawItemLabel(bool highlighted);
void moveCursorUp();
void moveCursorDown();
void increaseItem();
void decreaseItem();
void showDigitCount();
void showTimerAdjust();
void editTimerAdjust();
void runMenu();

}  // namespace daxo
