// The settings menu.
#pragma once

#include <array>
#include <cstdint>

#include "menus/menu_framework.h"
#include "platform/key_codes.h"

namespace daxo {

extern const Menu SettingsMenu;

// The S key of every menu: the mouse goes off, and the settings menu becomes
// the current one, its cursor on the first item, and is drawn.
void openSettingsMenu();
// Draws the settings menu with its first item highlighted.
void showSettingsMenu();

// S opens the settings menu from each of the three menus, the settings menu itself included.
inline constexpr std::array<MenuKey, 3> SettingsMenuKeys{
    {{'S', openSettingsMenu}, {'s', openSettingsMenu}, {Key::KanaTo, openSettingsMenu}}};

}  // namespace daxo
