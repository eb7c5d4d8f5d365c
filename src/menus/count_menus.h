// The digit-count menu and the problem-creation menu.
#pragma once

namespace daxo {

void digitCountMenu();
void showProblemMenu();
void problemMenu();
// The problem-creation branches of increaseItem and decreaseItem (items 10 … 16).
void increaseProblemItem();
void decreaseProblemItem();

}  // namespace daxo
