// The logs daxo --history reads: any number of files, each a game log
// (DAXO_LOG.CSV) or a cell log (DAXO_CELLS.CSV), told apart by their lines,
// gathered in date order and narrowed to a player and a first date.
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
// Adds the lines of one file of that kind, or when none is given a cell log
// when its header or most of its lines say so, else a game log.  Returns the kind and the lines it could not
// read.
struct AddedLog {
    LogKind kind = LogKind::Games;
    int skipped = 0;
};
AddedLog addLog(LogSet& set, std::string_view text, std::optional<LogKind> kind = std::nullopt);

// Every line in the order of its date and time, whatever the order of the files
// (lines of the same moment stay in the order read).
void putInDateOrder(LogSet& set);

// Only the lines of this player (empty: those without a name), when given,
// and of this date (YYYY-MM-DD) or later, when given.
void narrow(LogSet& set, const std::optional<std::string>& player, const std::optional<std::string>& since);

// One line a player (games, the best time of each digit count, the last day
// played, the three slowest sums), players in the order of their names (UTF-8).
std::string playersTable(const LogSet& set, const Wording& words = {});

}  // namespace daxo
