// Placeholder until this part is built.
#include "menus/count_menus.h"

namespace daxo {

void digitCountMenu() {}
void showProblemMenu() {}
void problemMenu() {}
void increaseProblemItem() {}
void decreaseProblemItem() {}

}  // namespace daxo
