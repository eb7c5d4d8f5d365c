// The record of every cell: the lines of DAXO_CELLS.CSV, one a cell the
// player answered, written with the game's line of DAXO_LOG.CSV.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play_loop.h"
#include "record/game_log.h"

namespace daxo {

inline constexpr std::string_view CellLogName = "DAXO_CELLS.CSV";
inline constexpr std::string_view CellLogHeader =
    "date,time,player,digits,problem,row,place,left,right,answer,tries,ms";

struct CellRecord {
    std::string date, time;  // the game's end, as its line of the game log
    std::string player;
    int digits = 0;
    std::string problem;
    int row = 0;                // 2 … digits (the problem is row 1)
    int place = 0;              // 1 … from the left
    int left = 0, right = 0;    // the two digits above the cell
    std::optional<int> answer;  // the right digit; none for a cell left when the game was stopped
    int tries = 0;              // the commits it took (so far, when stopped)
    long long ms = 0;           // from the cell's "？" on the screen to its first commit
    friend bool operator==(const CellRecord&, const CellRecord&) = default;
};

// The CSV line of a record, without its line end.
std::string cellLine(const CellRecord& cell);
// A line of the file (its line end removed); nothing when it is not a record.
std::optional<CellRecord> parseCellLine(std::string_view line);

struct CellLog {
    std::vector<CellRecord> cells;  // in the order of the file
    int skipped = 0;                // lines that are not a record
};
CellLog parseCellLog(std::string_view text);

// The game's cell observer: keeps the cells of the game being played.
void observeCell(CellEvent event);
// The cells of the game that has just ended, each answered at least once, as
// lines of the game whose record this is.
std::vector<CellRecord> cellsOfGame(const GameRecord& game);

}  // namespace daxo
