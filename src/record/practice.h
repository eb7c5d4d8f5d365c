// Practice rows (daxo --practice): the automatic problems favour the sums the
// player is slow on or often retries, by what DAXO_CELLS.CSV says of them and
// by each game played since.
#pragma once

#include <string_view>
#include <vector>

#include "record/cell_log.h"

namespace daxo {

// The cells of this player (the same name, or both without one) since the
// date (YYYY-MM-DD; empty for all).
std::vector<CellRecord> cellsOf(const CellLog& log, std::string_view player, std::string_view since = {});

// Turns practice on for the player of playerName(): the weights come from the
// cells of the log text, and each game recorded from now on adds its own.
void startPractice(std::string_view cellLogText);
// Practice off, as at program start.
void stopPractice();

}  // namespace daxo
