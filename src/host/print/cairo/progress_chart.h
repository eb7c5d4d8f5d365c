// The progress of the game log drawn as a picture: one line per digit count,
// the time of each finished game over its date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/print/print_module.h"

namespace daxo {

// The picture's bytes, or nothing when Cairo could not make it.
std::optional<std::string> renderProgressChart(const std::vector<ChartSeries>& series, ChartFormat format);

// The map of the hundred sums as a heat map, its numbers in the print font.
std::optional<std::string> renderFactsChart(const FactChart& chart, ChartFormat format);

// The date of a day number, YYYY-MM-DD.
std::string dateOfDay(long long day);

}  // namespace daxo
