// The progress of the game log drawn as a picture: one line per digit count,
// the time of each finished game over its date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daxo {

struct ChartPoint {
    double day = 0;  // days since 1970-01-01, the time of day as a fraction
    int seconds = 0;
};

struct ChartSeries {
    int digits = 0;
    std::vector<ChartPoint> points;  // in the order played
};

enum class ChartFormat { Svg, Png, Pdf };

// The picture's bytes, or nothing when Cairo could not make it.
std::optional<std::string> renderProgressChart(const std::vector<ChartSeries>& series, ChartFormat format);

// The date of a day number, YYYY-MM-DD.
std::string dateOfDay(long long day);

}  // namespace daxo
