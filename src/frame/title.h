// The title screen, the main menu and the farewell.
#pragma once

#include <string_view>

namespace daxo {

extern const std::string_view bannerText;

void showTitle();
void mainMenu();
[[noreturn]] void exitProgram();

}  // namespace daxo
