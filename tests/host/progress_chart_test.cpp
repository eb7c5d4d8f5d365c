/*
 * Checks the progress chart through its small helpers for times, colours and height, and through
 * the text of a rendered PDF. The panels helper renders the series, reads the PDF back as text and
 * cuts it at the headings, so each test can look at one panel's title, axis labels and dates
 * alone. Positions and drawn lines are not checked.
 */
#include "host/print/cairo/progress_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "host/print_fixtures.h"

namespace daxo {
namespace {

TEST(ProgressChart, TimesAreSecondsUpToNinetyNineAndMinutesAbove) {
    // 99.4 still rounds to seconds, 100 is the first time in minutes, and an hour stays in minutes
    // as 60:00. 754 is 12 × 60 + 34.
    const std::pair<double, std::string> cases[] = {
        {0, "0 s"},    {59, "59 s"},   {99, "99 s"},    {99.4, "99 s"},
        {100, "1:40"}, {754, "12:34"}, {3600, "60:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(chartTime(seconds), text) << seconds;
}

TEST(ProgressChart, EachOfTheTwentySixDigitCountsHasAColourOfItsOwn) {
    for (int a = 4; a <= 29; ++a)
        for (int b = a + 1; b <= 29; ++b) {
            // Each pair is compared once, since b starts above a. The distance is the straight
            // line between the two colours in red, green and blue, so a difference in one channel
            // can be enough.
            const ChartColour x = chartColour(a), y = chartColour(b);
            const double apart = std::hypot(x.r - y.r, x.g - y.g, x.b - y.b);
            EXPECT_GT(apart, 0.1) << a << " and " << b;
        }
}

TEST(ProgressChart, APanelForEachDigitCountUnderTheOther) {
    EXPECT_EQ(chartHeight(1), 480);
    EXPECT_EQ(chartHeight(2), 480);
    // With one panel 480 high, 26 panels must be higher than 25 × 480 / 3 = 4000, so they cannot
    // be squeezed into a fixed height.
    EXPECT_GT(chartHeight(26), 25 * chartHeight(1) / 3);
}

// Days from 1970 of December 2026.
constexpr double December = 20788;

// The text of a chart as pdftotext reads it, from one heading to the next.
std::vector<std::string> panels(const std::vector<ChartSeries>& series) {
    ScratchDirectory dir;
    // PDF is the format here because its text can be read back.
    std::optional<std::string> pdf = renderProgressChart(series, ChartFormat::Pdf);
    EXPECT_TRUE(pdf.has_value());
    writeBytes(dir / "chart.pdf", pdf.value_or(""));
    const std::string text = pdfText(dir / "chart.pdf");
    std::vector<std::string> out;
    // Matches the start of a panel's title, such as "4 digits, ". Text before the first title
    // belongs to no panel and is dropped.
    static const std::regex Heading(R"(\d+ digits, )");
    std::vector<std::size_t> starts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), Heading); it != std::sregex_iterator();
         ++it)
        starts.push_back(static_cast<std::size_t>(it->position()));
    // A panel runs up to the next title, and the last one to the end of the text. The number of
    // parts is therefore the number of titles found, which the tests assert before they index it.
    for (std::size_t i = 0; i < starts.size(); ++i)
        out.push_back(
            text.substr(starts[i], i + 1 < starts.size() ? starts[i + 1] - starts[i] : std::string::npos));
    return out;
}

TEST(ProgressChart, EachPanelHasItsOwnScaleTheGamesInOrderTheirDatesTheBestAndTheMedian) {
    // Seven games of four digits on the first day, three on the next two; 19 digits at 12 to 15 minutes.
    ChartSeries four{4, {}, 0, {}}, nineteen{19, {}, 0, {}};
    // The last ten are 35 to 26. Sorted, their middle two are 29 and 30, which the heading gives
    // as 30 s. The best, 22, is among them too.
    const int fourTimes[] = {40, 38, 41, 35, 33, 36, 30, 31, 29, 22, 28, 27, 26};
    for (int k = 0; k < 13; ++k)
        four.points.push_back({December + (k < 7 ? 0 : k < 10 ? 1 : 2) + k / 100.0, fourTimes[k]});
    // 900, 840, 780 and 720 seconds: from 15:00 down to 12:00, one game a day.
    for (int k = 0; k < 4; ++k) nineteen.points.push_back({December + k, 900 - 60 * k});
    std::vector<std::string> text = panels({four, nineteen});
    ASSERT_EQ(text.size(), 2u);

    EXPECT_NE(text[0].find("4 digits, 13 finished games"), std::string::npos) << text[0];
    EXPECT_NE(text[0].find("best 22 s, median of the last 10: 30 s"), std::string::npos) << text[0];
    // Seconds on the axis of four digits; minutes on that of nineteen, up from 15:00.
    EXPECT_FALSE(std::regex_search(text[0], std::regex(R"(\d+:\d\d)"))) << text[0];
    // The slowest game took 41 s, so the axis has to reach a mark above it.
    EXPECT_NE(text[0].find("45 s"), std::string::npos) << text[0];
    EXPECT_NE(text[1].find("15:00"), std::string::npos) << text[1];
    EXPECT_EQ(text[1].find(" s\n"), std::string::npos) << text[1];
    EXPECT_NE(text[1].find("best 12:00"), std::string::npos) << text[1];
    // A date under the first game of each day, the year once.
    for (const char* date : {"2026-12-01", "12-02", "12-03"})
        EXPECT_NE(text[0].find(date), std::string::npos) << date;
    // The second day's label leaves the year out, as the first has already given it.
    EXPECT_EQ(text[0].find("2026-12-02"), std::string::npos) << text[0];
}

TEST(ProgressChart, APanelSaysWhenItShowsOnlyTheLastGames) {
    // The 50 counts earlier games that are not among the points: 200 shown and 50 before them make
    // the 250 of the title.
    ChartSeries five{5, {}, 50, {}};
    // k / 10 is a whole-number division, so ten games share each of twenty days.
    for (int k = 0; k < 200; ++k) five.points.push_back({December + k / 10, 30 + k % 7});
    std::vector<std::string> text = panels({five});
    ASSERT_EQ(text.size(), 1u);
    EXPECT_NE(text[0].find("5 digits, the last 200 of 250 finished games"), std::string::npos) << text[0];
}

}  // namespace
}  // namespace daxo
