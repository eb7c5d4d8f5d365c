// The game itself.
#pragma once

namespace daxo {

void playGame();
void playRow();

// How a game ended: at the goal, stopped by the player, or refused before it
// began (a problem too long for the screen).
enum class GameEnd { Goal, Stopped, Refused };

// Called once a game has ended, before the final prompt waits for the player;
// the game's counts, time and problem are still as the result screen shows them.
void setGameEndHook(void (*hook)(GameEnd end));

}  // namespace daxo
