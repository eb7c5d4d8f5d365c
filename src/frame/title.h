// The title screen, the main menu and the farewell.
#pragma once

#include <string_view>

namespace daxo {

extern const std::string_view bannerText;

void showTitle();
void mainMenu();
[[noreturn]] void exitProgram();
// What exitProgram does for the settings, for a program that is left without
// its farewell (a web page closed or loaded again): DAXO.CFG is saved when
// the record mode asks for it.  The settings in memory stay as they were, as
// the program may yet go on (a page the browser keeps and shows again).
void saveSettingsOnLeaving();

}  // namespace daxo
