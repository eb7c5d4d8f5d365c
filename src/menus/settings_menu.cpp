// Placeholder until this part is built.
#include "menus/settings_menu.h"

namespace daxo {

void showSettingsMenu() {}
void increaseSettingsItem() {}
void decreaseSettingsItem() {}

}  // namespace daxo
