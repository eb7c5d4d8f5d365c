// The printing module (daxo_print.so): PDF pages (Cairo, fontconfig), the
// print queue (CUPS) and the progress chart of daxo --history, loaded at the
// first use, so that none of those libraries is loaded at start-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daxo {

enum class QueueState {
    None,      // no queue is configured, or no print service answers
    Ready,     // the default queue takes jobs and prints them
    NotReady,  // the default queue is stopped or refuses jobs
};

struct ChartPoint {
    double day = 0;  // days since 1970-01-01, the time of day as a fraction
    int seconds = 0;
};

struct ChartSeries {
    int digits = 0;
    std::vector<ChartPoint> points;  // in the order played
};

enum class ChartFormat { Svg, Png, Pdf };

// The map of the hundred sums (daxo --history --facts --chart).
struct FactCell {
    int answers = 0;
    std::optional<long long> medianMs;
    bool retried = false;  // a third or more needed a second try
    int band = 0;          // 0 none, 1 quick, 2 middle, 3 slow
};
struct FactChart {
    std::vector<FactCell> cells;       // 100, left * 10 + right
    std::string title;                 // UTF-8
    std::vector<std::string> slowest;  // "7＋8　2.4 秒　3/10 まちがい", UTF-8
};

// What the printing module offers the printer and the commands.
struct PrintModule {
    std::optional<std::string> (*renderPdf)(std::string_view job);
    QueueState (*defaultQueueState)();
    // The paper of the job's pages, by the name a print queue knows it by.
    std::string_view (*paperMedia)(std::string_view job);
    bool (*sendToQueue)(std::string_view pdf, std::string_view media);
    // renderPdf with up to sheetsPerPage sheets on a page where they fit.
    std::optional<std::string> (*renderPdfPacked)(std::string_view job, int sheetsPerPage);
    // The game log's progress as a picture (daxo --history --chart).
    std::optional<std::string> (*renderProgressChart)(const std::vector<ChartSeries>& series,
                                                      ChartFormat format);
    // The map of the hundred sums as a heat map with its numbers.
    std::optional<std::string> (*renderFactsChart)(const FactChart& chart, ChartFormat format);
};

// The printing module, loaded on the first call; null when it is missing or
// does not load (then no PDF can be made, as without its libraries).
const PrintModule* printModule();

}  // namespace daxo

// The entry point the module exports.
extern "C" {
using DaxoPrintModuleEntry = const daxo::PrintModule* (*)();
}
