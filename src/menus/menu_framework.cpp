// Placeholder until this part is built.
#include "menus/menu_framework.h"

namespace daxo {

const std::array<MenuItem, 17> MenuItems{};
MenuState menuState;
void drawItemLabel(bool) {}
void moveCursorUp() {}
void moveCursorDown() {}
void increaseItem() {}
void decreaseItem() {}
void showTimerAdjust() {}
void editTimerAdjust() {}
void runMenu() {}

}  // namespace daxo
