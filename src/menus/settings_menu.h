// The settings menu: items 1 … 9.
#pragma once

#include <cstdint>

#include "menus/menu_framework.h"

namespace daxo {

void showSettingsMenu();
// The arrows and the value display of settings item 1 … 9.
const ItemActions& settingsItemActions(std::uint16_t item);

}  // namespace daxo
