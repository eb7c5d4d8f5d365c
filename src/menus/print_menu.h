// The print/file menu.
#pragma once

#include <array>
#include <string_view>

namespace daxo {

struct PrintMenuItem {
    std::string_view text;  // 12 bytes
    int column;             // on row 15
    void (*action)();
};
// Items 1 … 5; entry 0 is unused.
extern const std::array<PrintMenuItem, 6> PrintMenuItems;

// showTitle draws the title screen again after each action; it belongs to the frame above.
void printMenu(void (*showTitle)());
int printMenuKeys(void (*showTitle)());
void drawPrintMenuItem(int highlight);
void showProblemLine();

}  // namespace daxo
