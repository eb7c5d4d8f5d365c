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
// The digit count settled, the problem-creation menu (with the number of files
// when the sheets go to files) becomes the current one, its cursor on the first item, and is drawn.
void openProblemMenu();
// Draws the problem-creation menu with its first item highlighted.
void showProblemMenu();
void problemMenu();

}  // namespace daxo
