// Placeholder until this part is built.
#include "sheets/print_menu.h"

namespace daxo {

const std::array<PrintMenuItem, 6> PrintMenuItems{};
void printMenu() {}
int printMenuKeys() { return 0; }
void drawPrintMenuItem(int) {}
void showProblemLine() {}

}  // namespace daxo
