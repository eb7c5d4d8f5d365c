/*
 * Collects the cells of the game being played and converts cell records to and from CSV lines.
 * observeCell fills a list private to this code as events arrive, and cellsOfGame joins that list
 * with the finished game's record, so it has to run before the next GameStarted clears the list.
 * cellLine writes twelve fields in the order parseCellLine reads them; parseCellLog runs that
 * parser over a whole text and counts the lines it refuses.
 */
#include "record/cell_log.h"

#include "platform/clock.h"
#include "platform/text.h"
#include "record/csv.h"
#include "state/game_state.h"

namespace daxo {

namespace {

struct PlayedCell {
    int row = 0, place = 0, left = 0, right = 0, answer = 0;
    bool solved = false;
    int tries = 0;
    std::int64_t askedAt = 0, firstCommitAt = 0;
};
std::vector<PlayedCell> played;

}  // namespace

std::string cellLine(const CellRecord& c) {
    std::string line = c.date + ',' + c.time + ',' + csvField(c.player) + ',' + std::to_string(c.digits) +
                       ',' + c.problem + ',' + std::to_string(c.row) + ',' + std::to_string(c.place) + ',' +
                       std::to_string(c.left) + ',' + std::to_string(c.right) + ',';
    // An unsolved cell leaves this field empty, and parseCellLine reads an empty field back as no
    // answer.
    if (c.answer) line += std::to_string(*c.answer);
    return line + ',' + std::to_string(c.tries) + ',' + std::to_string(c.ms);
}

std::optional<CellRecord> parseCellLine(std::string_view line) {
    auto fields = csvFields(line);
    if (!fields || fields->size() != 12) return std::nullopt;
    const auto& f = *fields;
    CellRecord c;
    c.date = f[0];
    c.time = f[1];
    c.player = f[2];
    c.problem = f[4];
    auto digits = numberIn(f[3], 4, 29);
    if (!isLogDate(c.date) || !isLogTime(c.time) || !isPlayerName(c.player) || !digits) return std::nullopt;
    c.digits = *digits;
    if (c.problem.size() != static_cast<std::size_t>(c.digits) ||
        c.problem.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    auto row = numberIn(f[5], 2, c.digits);
    if (!row) return std::nullopt;
    // The row is checked first because this limit depends on it: with 10 digits, row 3 allows
    // places 1 to 8.
    auto place = numberIn(f[6], 1, c.digits - *row + 1);
    auto left = numberIn(f[7], 0, 9), right = numberIn(f[8], 0, 9);
    auto tries = numberIn(f[10], 1, 999999);
    auto ms = numberIn(f[11], 0, 999999999);
    if (!place || !left || !right || !tries || !ms) return std::nullopt;
    if (!f[9].empty()) {
        c.answer = numberIn(f[9], 0, 9);
        // The answer has to be the last digit of the sum: 7 and 8 give 5. Text that numberIn
        // refuses leaves c.answer empty, which also compares unequal, so the line is refused.
        if (c.answer != (*left + *right) % 10) return std::nullopt;
    }
    c.row = *row;
    c.place = *place;
    c.left = *left;
    c.right = *right;
    c.tries = *tries;
    c.ms = *ms;
    return c;
}

CellLog parseCellLog(std::string_view text) {
    CellLog log;
    forEachLine(text, [&](std::string_view line) {
        // A header stands at the top, and again where two copies began the file at once.
        if (line.empty() || line == CellLogHeader) return;
        if (auto cell = parseCellLine(line))
            log.cells.push_back(std::move(*cell));
        else
            ++log.skipped;
    });
    return log;
}

void observeCell(CellEvent event) {
    switch (event) {
        case CellEvent::GameStarted:
            played.clear();
            return;
        case CellEvent::Asked: {
            const int p = gameState.cellPosition;
            PlayedCell cell;
            cell.row = gameState.rowNumber;
            cell.place = p;
            // The cell at place p stands under places p and p + 1 of the row above.
            cell.left = previousRow[static_cast<std::size_t>(p)];
            cell.right = previousRow[static_cast<std::size_t>(p + 1)];
            cell.answer = currentRow[static_cast<std::size_t>(p)];
            cell.askedAt = steadyMs();
            played.push_back(cell);
            return;
        }
        case CellEvent::Committed: {
            if (played.empty()) return;
            PlayedCell& cell = played.back();
            // The first commit alone fixes the time; later ones add to tries and overwrite solved.
            if (cell.tries++ == 0) cell.firstCommitAt = steadyMs();
            cell.solved = gameState.lastDigitCorrect == 1;
            return;
        }
    }
}

std::vector<CellRecord> cellsOfGame(const GameRecord& game) {
    std::vector<CellRecord> cells;
    for (const PlayedCell& p : played) {
        if (p.tries == 0) continue;  // left before any digit was committed
        CellRecord c;
        c.date = game.date;
        c.time = game.time;
        c.player = game.player;
        c.digits = game.digits;
        c.problem = game.problem;
        c.row = p.row;
        c.place = p.place;
        c.left = p.left;
        c.right = p.right;
        // This is the right digit computed when the cell was asked, not what the player entered.
        if (p.solved) c.answer = p.answer;
        c.tries = p.tries;
        c.ms = p.firstCommitAt - p.askedAt;
        cells.push_back(std::move(c));
    }
    return cells;
}

}  // namespace daxo
