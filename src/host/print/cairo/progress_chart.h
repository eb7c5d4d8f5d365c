// The progress of the game log drawn as a picture a child reads: a panel per
// digit count, each with its own scale, the games in the order played with
// their dates under them, the best time marked and the median of the last
// ten games as a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/print/print_module.h"

namespace daxo {

// The picture's bytes, or nothing when Cairo could not make it.
std::optional<std::string> renderProgressChart(const std::vector<ChartSeries>& series, ChartFormat format,
                                               const ChartWords& words = {});

// The date of a day number, YYYY-MM-DD.
std::string dateOfDay(long long day);

// A time as the chart writes it: seconds up to 99, minutes and seconds above.
std::string chartTime(double seconds, std::string_view secondsPattern = "%s s");

struct ChartColour {
    double r, g, b;
    friend bool operator==(const ChartColour&, const ChartColour&) = default;
};
// The colour of a digit count, 4 … 29, each its own.
ChartColour chartColour(int digits);

// The chart's width and the height it has with this many panels.
inline constexpr double ChartWidth = 800;
double chartHeight(std::size_t panels);

}  // namespace daxo
