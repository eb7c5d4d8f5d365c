/*
 * Draws two charts with Cairo: panels of times game by game, and a ten by ten map of sums coloured
 * by band. renderProgressChart and renderFactsChart work out the picture's height and pass a
 * drawing callback to rendered, which creates the surface for the format, runs the callback and
 * returns the bytes, or nothing on failure. The progress chart goes through draw, which shares the
 * height out among the panels, and drawPanel, which scales each to its own slowest game. Drawing
 * functions share one context, so colour, dash and font size carry over from one step to the next.
 */
#include "host/print/cairo/progress_chart.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "common/wording.h"
#include "host/print/cairo/print_pdf.h"

namespace daxo {

namespace {

constexpr double Left = 70, Right = 30, Top = 44, Bottom = 16;
// A panel: its heading, the plot, the dates under it.
constexpr double PanelHeight = 170, Heading = 24, Dates = 34;
// Two panels or fewer share the height of one picture of this size.
constexpr double LeastHeight = 480;
// Used for both the median in the heading and the dashed line, so that the line's last point
// agrees with the heading.
constexpr int RecentGames = 10;

// The closure is the string that collects the file, and it must live until the surface is
// finished.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A step of the time axis that cuts the range into about `parts`, in
// seconds, then in whole minutes.
double timeStep(double range, int parts) {
    // The steps must ascend, as the first one not below range / parts is taken: 250 seconds in 4
    // parts gives 62.5 and so a step of 120. Past the last step the axis just gets more parts.
    static constexpr std::array<double, 17> Steps{1,   2,   5,   10,   15,   20,   30,   60,   120,
                                                  300, 600, 900, 1200, 1800, 3600, 7200, 18000};
    const double raw = range / parts;
    for (double s : Steps)
        if (raw <= s) return s;
    return Steps.back();
}

// y is the baseline. alignX is the share of the width that lies left of x: 0 starts the text
// there, 0.5 centres it, 1 ends it there. The font size must be set beforehand.
void text(cairo_t* cr, double x, double y, const std::string& s, double alignX) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - alignX * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

double textWidth(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void setColour(cairo_t* cr, ChartColour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Takes a copy, because it sorts. The list must not be empty; for an even count the two middle
// values are averaged, so 40, 50, 60, 70 give 55.
double median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// One digit count's games between the top and the bottom of its panel.
void drawPanel(cairo_t* cr, const ChartSeries& s, const ChartWords& words, double top, double height) {
    // Needs at least one point, since the best game and the medians are read without a check; draw
    // leaves out empty series.
    const auto& points = s.points;
    const auto n = static_cast<double>(points.size());
    const double plotTop = top + Heading, plotBottom = top + height - Dates;
    const double plotW = ChartWidth - Left - Right, plotH = plotBottom - plotTop;
    // Starting at 1 keeps the axis from having no height when all times are 0, which would make
    // yOf divide by zero.
    int most = 1;
    std::size_t best = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        most = std::max(most, points[k].seconds);
        // The strict comparison keeps the earliest of several equally good games.
        if (points[k].seconds < points[best].seconds) best = k;
    }
    const double yStep = timeStep(most, 4);
    // Rounds up to a whole step: 250 with a step of 120 gives an axis up to 360.
    const double yTop = std::ceil(most / yStep) * yStep;
    // Each game sits in the middle of one of n equal slots, so a lone game stands at the centre of
    // the plot and none touches the frame.
    auto xOf = [&](std::size_t k) { return Left + (static_cast<double>(k) + 0.5) / n * plotW; };
    auto yOf = [&](double seconds) { return plotBottom - seconds / yTop * plotH; };
    const ChartColour colour = chartColour(s.digits);

    // The heading: the digit count in its colour, what is drawn, the best and the recent median.
    cairo_set_font_size(cr, 13);
    setColour(cr, colour);
    cairo_rectangle(cr, Left, top + 6, 14, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    std::string heading = s.heading;
    if (heading.empty()) {
        const int games = static_cast<int>(points.size());
        // The total is the games shown plus the earlier ones: 20 shown and 35 earlier read "the
        // last 20 of 55 finished games".
        heading = std::to_string(s.digits) + " digits" +
                  (s.earlier > 0 ? ", the last " + std::to_string(games) + " of " +
                                       std::to_string(games + s.earlier) + " finished games"
                                 : ", " + std::to_string(games) + " finished game" + (games == 1 ? "" : "s"));
    }
    text(cr, Left + 20, top + 16, heading, 0);
    std::vector<int> recent;
    // Capping the count at the size keeps the unsigned subtraction from wrapping: 25 games start
    // at 15, 6 games at 0.
    for (std::size_t k = points.size() - std::min<std::size_t>(points.size(), RecentGames); k < points.size();
         ++k)
        recent.push_back(points[k].seconds);
    auto timeText = [&](double seconds) { return chartTime(seconds, words.seconds); };
    text(cr, ChartWidth - Right, top + 16,
         say(words.summary,
             {timeText(points[best].seconds), std::to_string(recent.size()), timeText(median(recent))}),
         1);

    // The time axis of this panel alone.
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1);
    // Half a step of slack makes sure the line at yTop is drawn without relying on an exact sum of
    // doubles.
    for (double t = 0; t <= yTop + yStep / 2; t += yStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, Left, yOf(t));
        cairo_line_to(cr, Left + plotW, yOf(t));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, Left - 6, yOf(t) + 4, timeText(t), 1);
    }
    cairo_rectangle(cr, Left, plotTop, plotW, plotH);
    cairo_stroke(cr);

    // The games in order; under the first game of each day its date, where there is room.
    double lastLabelEnd = -1e9;
    // -1 stands for no day so far, which gives the first label its year; the far negative label
    // end likewise lets that label pass the test for room on its left.
    long long lastDay = -1;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Only neighbours are compared, so the points have to come in order of day for a day to be
        // marked once.
        const auto day = static_cast<long long>(std::floor(points[k].day));
        if (day == lastDay) continue;
        const bool newYear = lastDay < 0 || dateOfDay(day).substr(0, 4) != dateOfDay(lastDay).substr(0, 4);
        lastDay = day;
        cairo_move_to(cr, xOf(k), plotBottom);
        cairo_line_to(cr, xOf(k), plotBottom + 4);
        cairo_stroke(cr);
        const std::string date = newYear ? dateOfDay(day) : dateOfDay(day).substr(5);
        const double w = textWidth(cr, date);
        // The tick is drawn in any case; the date only if it leaves more than 6 units after the
        // last label and ends inside the picture.
        if (xOf(k) - w / 2 > lastLabelEnd + 6 && xOf(k) + w / 2 <= ChartWidth) {
            text(cr, xOf(k), plotBottom + 16, date, 0.5);
            lastLabelEnd = xOf(k) + w / 2;
        }
    }

    setColour(cr, colour);
    cairo_set_line_width(cr, 1.5);
    for (std::size_t k = 0; k < points.size(); ++k)
        (k == 0 ? cairo_move_to : cairo_line_to)(cr, xOf(k), yOf(points[k].seconds));
    cairo_stroke(cr);
    const double dot = points.size() <= 60 ? 2.5 : 1.2;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Without a new sub-path Cairo would join each dot to the one before by a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, xOf(k), yOf(points[k].seconds), dot, 0, 2 * M_PI);
    }
    cairo_fill(cr);

    // The median of the last ten games at each game: the trend.
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_line_width(cr, 2);
    const double dashes[] = {6, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    std::vector<int> window;
    for (std::size_t k = 0; k < points.size(); ++k) {
        // The game itself counts in its own median. The early windows are shorter: the third game
        // has three times, the twelfth those of games 3 to 12.
        window.push_back(points[k].seconds);
        if (window.size() > RecentGames) window.erase(window.begin());
        (k == 0 ? cairo_move_to : cairo_line_to)(cr, xOf(k), yOf(median(window)));
    }
    cairo_stroke(cr);
    // The ring below and the panels after this one use the same context and need solid lines.
    cairo_set_dash(cr, nullptr, 0, 0);

    // The best time: a ring round its game and the time over it.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_new_sub_path(cr);
    cairo_arc(cr, xOf(best), yOf(points[best].seconds), 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    const std::string bestLabel = say(words.best, {timeText(points[best].seconds)});
    const double w = textWidth(cr, bestLabel);
    // Keeps the whole label inside the plot when the best game is near an edge; this needs a label
    // narrower than the plot, as std::clamp requires ordered bounds.
    const double x = std::clamp(xOf(best), Left + w / 2 + 2, Left + plotW - w / 2 - 2);
    // Ten units above the game, but never so high that the label would run into the heading.
    const double y = std::max(plotTop + 12, yOf(points[best].seconds) - 10);
    // On white, so that the line under it does not cross it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x - w / 2 - 2, y - 10, w + 4, 13);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, x, y, bestLabel, 0.5);
}

// One byte outside ASCII in any of the given texts switches the font of the whole chart. The cast
// matters where char is signed, as such bytes would then be negative and pass.
bool allAscii(const std::vector<ChartSeries>& series, const ChartWords& words) {
    std::string all = words.title + words.medianLine + words.seconds + words.summary + words.best;
    for (const ChartSeries& s : series) all += s.heading;
    return std::all_of(all.begin(), all.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void draw(cairo_t* cr, const std::vector<ChartSeries>& series, const ChartWords& words) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // Japanese words need a font that has them; the sheets' gothic has.
    cairo_select_font_face(cr, allAscii(series, words) ? "sans-serif" : "IPAGothic", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 16);
    text(cr, Left, 28, words.title, 0);
    cairo_set_font_size(cr, 11);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    text(cr, ChartWidth - Right, 28, words.medianLine, 1);
    // Without series the picture is just the title line, and the division below is avoided.
    if (series.empty()) return;
    // One panel gets 480 - 60 = 420, two get 210 each, and from three on each gets 170. A series
    // without points keeps its place, left blank.
    const double panel = (chartHeight(series.size()) - Top - Bottom) / static_cast<double>(series.size());
    for (std::size_t i = 0; i < series.size(); ++i)
        if (!series[i].points.empty())
            drawPanel(cr, series[i], words, Top + static_cast<double>(i) * panel, panel);
}

template <class Draw>
std::optional<std::string> rendered(ChartFormat format, double width, double height, Draw draw) {
    std::string bytes;
    cairo_surface_t* surface = nullptr;
    switch (format) {
        case ChartFormat::Svg:
            surface = cairo_svg_surface_create_for_stream(appendTo, &bytes, width, height);
            break;
        case ChartFormat::Pdf:
            surface = cairo_pdf_surface_create_for_stream(appendTo, &bytes, width, height);
            break;
        case ChartFormat::Png:
            surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                                 static_cast<int>(height));
            break;
    }
    // If the surface could not be made, Cairo returns one in an error state rather than null, so
    // drawing goes ahead without effect and the status checks catch it.
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // SVG and PDF stream themselves out, at the latest in cairo_surface_finish; the image has to
    // be written explicitly, and before the finish, after which its pixels can no longer be used.
    if (format == ChartFormat::Png && ok)
        ok = cairo_surface_write_to_png_stream(surface, appendTo, &bytes) == CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) return std::nullopt;
    return bytes;
}

// The map of the hundred sums: a square a sum, coloured by its band, with its median.
constexpr double MapWidth = 640, MapLeft = 70, MapTop = 90, MapCell = 52;
// Quick, middle and slow, as the terminal's green, yellow and red.
constexpr std::array<ChartColour, 4> BandColours{{
    {0.93, 0.93, 0.93},
    {0.55, 0.80, 0.50},
    {0.98, 0.85, 0.40},
    {0.90, 0.35, 0.30},
}};

void drawFacts(cairo_t* cr, const FactChart& chart, const std::string& family) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 16);
    text(cr, MapLeft - 50, 28, chart.title, 0);
    cairo_set_font_size(cr, 12);
    text(cr, MapLeft - 50, 50, chart.subtitle, 0);
    cairo_set_font_size(cr, 14);
    for (int d = 0; d <= 9; ++d) {
        text(cr, MapLeft + (d + 0.5) * MapCell, MapTop - 8, std::to_string(d), 0.5);
        text(cr, MapLeft - 14, MapTop + (d + 0.5) * MapCell + 5, std::to_string(d), 0.5);
    }
    text(cr, MapLeft - 14, MapTop - 8, "+", 0.5);
    // The cells come row after row: index 37 is row 3, column 7, at x = 70 + 7 × 52 = 434 and y =
    // 90 + 3 × 52 = 246. Cells beyond the hundredth are ignored.
    for (std::size_t i = 0; i < chart.cells.size() && i < 100; ++i) {
        const FactCell& cell = chart.cells[i];
        const double x = MapLeft + static_cast<double>(i % 10) * MapCell;
        const double y = MapTop + static_cast<double>(i / 10) * MapCell;
        // A band outside 0 to 3 takes the nearest colour. Band 0 is the grey one, which the legend
        // below leaves out.
        const ChartColour c = BandColours[static_cast<std::size_t>(std::clamp(cell.band, 0, 3))];
        const bool dim = cell.answers < 3;
        // With fewer than three answers the colour goes two thirds of the way to white, 0.55
        // becoming 0.85, and the figure turns grey.
        cairo_set_source_rgb(cr, dim ? (c.r + 2) / 3 : c.r, dim ? (c.g + 2) / 3 : c.g,
                             dim ? (c.b + 2) / 3 : c.b);
        cairo_rectangle(cr, x + 1, y + 1, MapCell - 2, MapCell - 2);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, dim ? 0.45 : 0, dim ? 0.45 : 0, dim ? 0.45 : 0);
        // A cell without a median stays a plain square. 1260 ms is shown as 1.3, or as 1.3* when
        // retried is set.
        if (cell.medianMs) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f%s", static_cast<double>(*cell.medianMs) / 1000,
                          cell.retried ? "*" : "");
            text(cr, x + MapCell / 2, y + MapCell / 2 + 5, seconds, 0.5);
        }
    }
    // The legend's baseline is at 90 + 520 + 30 = 640 and the first of the slowest lines at 670;
    // renderFactsChart has to allow for this in its height.
    double y = MapTop + 10 * MapCell + 30;
    double x = MapLeft;
    for (std::size_t b = 1; b <= 3; ++b) {
        const ChartColour c = BandColours[b];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, x, y - 11, 14, 14);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, x + 20, y, b == 1 ? chart.quick : b == 2 ? chart.middle : chart.slow, 0);
        x += 110;
    }
    text(cr, x, y, chart.thirds, 0);
    y += 30;
    for (const std::string& line : chart.slowest) {
        text(cr, MapLeft, y, line, 0);
        y += 20;
    }
}

}  // namespace

// Both the surface and the panels in draw are sized from this, so they agree. Three panels are the
// first to exceed the least height: 60 + 3 × 170 = 570.
double chartHeight(std::size_t panels) {
    return std::max(LeastHeight, Top + Bottom + static_cast<double>(panels) * PanelHeight);
}

std::string chartTime(double seconds, std::string_view secondsPattern) {
    // Rounding comes before the choice of form, so 99.4 is shown as 99 in the seconds pattern and
    // 99.5 as 1:40.
    const auto s = static_cast<long long>(std::lround(seconds));
    if (s <= 99) return say(secondsPattern, {std::to_string(s)});
    char out[32];
    std::snprintf(out, sizeof out, "%lld:%02lld", s / 60, s % 60);
    return out;
}

ChartColour chartColour(int digits) {
    // Hues seven steps of 26 apart, so that neighbouring counts differ most,
    // alternately bright and dark.
    const int k = std::clamp(digits - 4, 0, 25);
    // The hue in sixths of the circle, from 0 to below 6, so that its whole part picks the sector.
    // 7 and 26 share no factor, so the 26 values of k give 26 different hues.
    const double hue = std::fmod(k * 7 * 360.0 / 26, 360.0) / 60;
    const double value = k % 2 == 0 ? 0.85 : 0.55, saturation = 0.8;
    // The usual conversion from hue, saturation and value. For 5 digits, k = 1: hue 1.615, value
    // 0.55, c 0.44, x 0.169 and m 0.11, which gives about (0.28, 0.55, 0.11).
    const double c = value * saturation, x = c * (1 - std::fabs(std::fmod(hue, 2) - 1)), m = value - c;
    const std::array<ChartColour, 6> sectors{
        {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}}};
    const ChartColour at = sectors[static_cast<std::size_t>(hue) % 6];
    return {at.r + m, at.g + m, at.b + m};
}

std::string dateOfDay(long long z) {
    // The civil date of a day count from 1970-01-01 (the proleptic Gregorian calendar).
    z += 719468;
    // The shifted count starts on 1 March of year 0, which puts the leap day at the end of a
    // counted year. An era is 400 years; the correction for negative z makes the division round
    // down.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out first, so that dividing by 365 gives the year within the era, 0 to
    // 399.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are counted from March as 0, and five of them from there make 153 days.
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the next civil year. Day 0 gives era 4, yoe 369, doy 306 and
    // mp 10, hence 1 January of 369 + 1600 + 1 = 1970.
    const long long y = yoe + era * 400 + (m <= 2);
    char out[64];
    std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld", y, m, d);
    return out;
}

std::optional<std::string> renderProgressChart(const std::vector<ChartSeries>& series, ChartFormat format,
                                               const ChartWords& words) {
    return rendered(format, ChartWidth, chartHeight(series.size()),
                    [&](cairo_t* cr) { draw(cr, series, words); });
}

// The family fontconfig really found is passed on, as Cairo selects by name here; without one the
// generic sans-serif is used.
std::optional<std::string> renderFactsChart(const FactChart& chart, ChartFormat format) {
    const std::optional<PrintFont> font = findPrintFont();
    const std::string family = font ? font->family : std::string("sans-serif");
    // Follows the positions in drawFacts: with five lines the height is 800 and the last baseline
    // 750, so 50 units stay free below the list.
    const double height = MapTop + 10 * MapCell + 90 + 20 * static_cast<double>(chart.slowest.size());
    return rendered(format, MapWidth, height, [&](cairo_t* cr) { drawFacts(cr, chart, family); });
}

}  // namespace daxo
