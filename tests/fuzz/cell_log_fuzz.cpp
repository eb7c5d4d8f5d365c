// The cell log read back from any bytes.
//
// Every line is a record or is counted as skipped; a record written out again
// reads back as itself and its answer is its sum's; the map of the sums holds
// every answer once, its texts are made without reading outside anything, and
// every practice weight lies in 0 … 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/csv.h"
#include "record/facts.h"
#include "record/log_set.h"

namespace daxo {
namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "cell_log: %s\n", what);
    std::abort();
}

}  // namespace
}  // namespace daxo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace daxo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CellLog log = parseCellLog(text);
    std::size_t lines = 0;
    forEachLine(text, [&](std::string_view line) { lines += !line.empty() && line != CellLogHeader; });
    require(log.cells.size() + static_cast<std::size_t>(log.skipped) == lines,
            "a line neither read nor skipped");
    for (const CellRecord& c : log.cells) {
        require(parseCellLine(cellLine(c)) == c, "a record does not read back as itself");
        require(!c.answer || *c.answer == (c.left + c.right) % 10, "an answer that is not its sum's");
    }
    const FactMap map = factsOf(log.cells);
    std::size_t answers = 0;
    for (const SumFacts& s : map.sums) answers += static_cast<std::size_t>(s.answers);
    require(answers == log.cells.size(), "answers lost from the map");
    (void)factsMapText(map, true);
    (void)factsCsv(map);
    (void)factsHtml(map);
    for (float w : practiceWeights(map)) require(w >= 0 && w <= 1, "a practice weight out of 0 … 1");
    LogSet set{parseLog(text), log};
    putInDateOrder(set);
    (void)playersTable(set);
    return 0;
}
