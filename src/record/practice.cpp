/*
 * Keeps the player's cells and the weights computed from them; startPractice fills both from the
 * log, and learn, set as the hook, extends them.
 */
#include "record/practice.h"

#include "board/problem.h"
#include "record/facts.h"

namespace daxo {

namespace {

std::vector<CellRecord> practised;
SumWeights weights{};

void learn(const std::vector<CellRecord>& cells) {
    practised.insert(practised.end(), cells.begin(), cells.end());
    // Recomputed from all cells gathered, into the same object whose address startPractice hands
    // over.
    weights = practiceWeights(factsOf(practised));
}

}  // namespace

std::vector<CellRecord> cellsOf(const CellLog& log, std::string_view player, std::string_view since) {
    std::vector<CellRecord> cells;
    for (const CellRecord& c : log.cells)
        if (c.player == player && (since.empty() || c.date >= since)) cells.push_back(c);
    return cells;
}

void startPractice(std::string_view cellLogText) {
    // Without this a second start would count the log's cells twice.
    practised.clear();
    learn(cellsOf(parseCellLog(cellLogText), playerName()));
    setPracticeWeights(&weights);
    setCellsRecordedHook(learn);
}

void stopPractice() {
    practised.clear();
    setPracticeWeights(nullptr);
    setCellsRecordedHook(nullptr);
}

}  // namespace daxo
