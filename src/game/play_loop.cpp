// Placeholder until this part is built.
#include "game/play_loop.h"

namespace daxo {

void playGame() {}
void playRow() {}

}  // namespace daxo
