// The game itself.
#pragma once

namespace daxo {

void playGame();
void playRow();

}  // namespace daxo
