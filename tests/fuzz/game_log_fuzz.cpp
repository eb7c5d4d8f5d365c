// The game log read back from any bytes.
//
// Every line is a record or is counted as skipped; a record written out again
// reads back as itself; the progress built from the records holds every game
// once, and its table and charts are made without reading outside anything.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "record/game_log.h"
#include "record/history.h"

namespace daxo {
namespace {

void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "game_log: %s\n", what);
    std::abort();
}

}  // namespace
}  // namespace daxo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace daxo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameLog log = parseLog(text);

    std::size_t lines = 0;
    std::string_view counted = text;
    if (counted.starts_with("\xEF\xBB\xBF")) counted.remove_prefix(3);  // a byte order mark
    for (std::string_view rest = counted; !rest.empty();) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && !isLogHeader(line)) ++lines;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    require(log.games.size() + static_cast<std::size_t>(log.skipped) == lines,
            "a line neither read nor skipped");

    int games = 0;
    for (const GameRecord& g : log.games) {
        require(parseLogLine(logLine(g)) == g, "a record does not read back as itself");
        require(g.digits >= 4 && g.digits <= 29 && g.problem.size() == static_cast<std::size_t>(g.digits),
                "a record's problem does not have its digits");
        require(g.seconds.has_value() == (g.result != "stopped"),
                "a time on a stopped game, or none on another");
        (void)dayNumber(g.date, g.time);
    }
    std::vector<DigitProgress> progress = progressOf(log);
    for (const DigitProgress& p : progress) {
        games += p.games;
        require(p.games == p.stopped + p.finishedGames, "games lost from the progress");
        require(p.finished.size() == static_cast<std::size_t>(std::min(p.finishedGames, KeptGames)),
                "the last games not kept");
        (void)progressChart(p);
    }
    require(games == static_cast<int>(log.games.size()), "games lost from the progress");
    (void)progressTable(progress);
    return 0;
}
