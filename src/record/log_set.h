// The lines of the logs daxo --history reads, each file a game log
// (DAXO_LOG.CSV) or a cell log (DAXO_CELLS.CSV), in date order, and the
// class summary made of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/wording.h"
#include "record/cell_log.h"
#include "record/game_log.h"

namespace daxo {

struct LogSet {
    GameLog games;
    CellLog cells;
};

enum class LogKind { Games, Cells };

// Every line in the order of its date and time, whatever the order of the files
// (lines of the same moment stay in the order read).
void putInDateOrder(LogSet& set);

// One line a player (games, the best time of each digit count, the last day
// played, the three slowest sums), players in the order of their names (UTF-8).
std::string playersTable(const LogSet& set, const Wording& words = {});

}  // namespace daxo
