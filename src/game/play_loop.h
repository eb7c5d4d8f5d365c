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

// What an observer of the cells hears: a game starts; the "？" of the cell at
// gameState.cellPosition of row gameState.rowNumber stands on the screen (its
// two digits above in previousRow, its answer in currentRow); a digit is
// committed for it (gameState.lastDigitCorrect says whether it was right).
// The observer only looks; the game is the same without one.
enum class CellEvent { GameStarted, Asked, Committed };
void setCellObserver(void (*observer)(CellEvent event));

}  // namespace daxo
