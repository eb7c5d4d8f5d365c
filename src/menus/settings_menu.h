// The settings menu: items 1 … 9.
#pragma once

namespace daxo {

void showSettingsMenu();
// The settings-menu branches of increaseItem and decreaseItem.
void increaseSettingsItem();
void decreaseSettingsItem();

}  // namespace daxo
