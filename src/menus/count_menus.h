// The digit-count menu and the problem-creation menu.
#pragma once

#include <cstdint>

#include "menus/menu_framework.h"

namespace daxo {

void digitCountMenu();
void showProblemMenu();
void problemMenu();
// The arrows and the value display of problem-creation item 10 … 16.
const ItemActions& problemItemActions(std::uint16_t item);

}  // namespace daxo
