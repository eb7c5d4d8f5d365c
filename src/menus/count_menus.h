// The digit-count menu and the problem-creation menu.
#pragma once

#include <cstdint>

#include "menus/menu_framework.h"

namespace daxo {

// The digit-count menu: the digit count alone, served by the mouse when it is on.
extern const Menu DigitCountMenu;
// The problem-creation menu, without and with the number of files.
extern const Menu ProblemMenu;
extern const Menu ProblemMenuForFiles;

void digitCountMenu();
// Makes the problem-creation menu the current one and draws it, the cursor on its first item.
void showProblemMenu();
void problemMenu();

}  // namespace daxo
