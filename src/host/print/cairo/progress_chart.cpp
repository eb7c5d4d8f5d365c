#include "host/print/cairo/progress_chart.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "host/print/cairo/print_pdf.h"

namespace daxo {

namespace {

constexpr double Width = 800, Height = 480;
constexpr double Left = 70, Right = 120, Top = 50, Bottom = 60;

struct Colour {
    double r, g, b;
};
constexpr std::array<Colour, 6> Colours{{
    {0.12, 0.47, 0.71},
    {0.84, 0.15, 0.16},
    {0.17, 0.63, 0.17},
    {0.58, 0.40, 0.74},
    {1.0, 0.50, 0.05},
    {0.55, 0.34, 0.29},
}};

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A step of 1, 2 or 5 times a power of ten that cuts the range into about `parts`.
double niceStep(double range, int parts) {
    const double raw = range / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

void text(cairo_t* cr, double x, double y, const std::string& s, double alignX) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - alignX * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}

void draw(cairo_t* cr, const std::vector<ChartSeries>& series) {
    double firstDay = 1e18, lastDay = -1e18;
    int most = 1;
    for (const ChartSeries& s : series)
        for (const ChartPoint& p : s.points) {
            firstDay = std::min(firstDay, p.day);
            lastDay = std::max(lastDay, p.day);
            most = std::max(most, p.seconds);
        }
    if (firstDay > lastDay) firstDay = lastDay = 0;
    firstDay = std::floor(firstDay);
    lastDay = std::max(std::ceil(lastDay), firstDay + 1);
    const double yStep = niceStep(most, 5);
    const double yTop = std::ceil(most / yStep) * yStep;
    const double plotW = Width - Left - Right, plotH = Height - Top - Bottom;
    auto xOf = [&](double day) { return Left + (day - firstDay) / (lastDay - firstDay) * plotW; };
    auto yOf = [&](double s) { return Top + plotH - s / yTop * plotH; };

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, 16);
    text(cr, Left, 28, "DAXO: seconds per game, by date", 0);

    // Axes, grid lines and their labels.
    cairo_set_font_size(cr, 11);
    cairo_set_line_width(cr, 1);
    for (double s = 0; s <= yTop + yStep / 2; s += yStep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, Left, yOf(s));
        cairo_line_to(cr, Left + plotW, yOf(s));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, Left - 6, yOf(s) + 4, std::to_string(static_cast<long long>(s)) + " s", 1);
    }
    const double dayStep = std::max(1.0, niceStep(lastDay - firstDay, 5));
    for (double d = firstDay; d <= lastDay + 1e-9; d += dayStep) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, xOf(d), Top + plotH);
        cairo_line_to(cr, xOf(d), Top + plotH + 5);
        cairo_stroke(cr);
        text(cr, xOf(d), Top + plotH + 18, dateOfDay(static_cast<long long>(d)), 0.5);
    }
    cairo_rectangle(cr, Left, Top, plotW, plotH);
    cairo_stroke(cr);
    text(cr, Left + plotW / 2, Height - 14, "date", 0.5);

    // One line per digit count, a dot per game, and the legend.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const Colour c = Colours[i % Colours.size()];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_set_line_width(cr, 2);
        const auto& points = series[i].points;
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k == 0)
                cairo_move_to(cr, xOf(points[k].day), yOf(points[k].seconds));
            else
                cairo_line_to(cr, xOf(points[k].day), yOf(points[k].seconds));
        }
        cairo_stroke(cr);
        for (const ChartPoint& p : points) {
            cairo_arc(cr, xOf(p.day), yOf(p.seconds), 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        const double ly = Top + 10 + 18 * static_cast<double>(i);
        cairo_rectangle(cr, Width - Right + 14, ly - 8, 14, 8);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, Width - Right + 34, ly, std::to_string(series[i].digits) + " digits", 0);
    }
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
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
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
constexpr std::array<Colour, 4> BandColours{{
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
    text(cr, MapLeft - 50, 50,
         "the left digit down, the right one across; * a third or more needed a second try", 0);
    cairo_set_font_size(cr, 14);
    for (int d = 0; d <= 9; ++d) {
        text(cr, MapLeft + (d + 0.5) * MapCell, MapTop - 8, std::to_string(d), 0.5);
        text(cr, MapLeft - 14, MapTop + (d + 0.5) * MapCell + 5, std::to_string(d), 0.5);
    }
    text(cr, MapLeft - 14, MapTop - 8, "+", 0.5);
    for (std::size_t i = 0; i < chart.cells.size() && i < 100; ++i) {
        const FactCell& cell = chart.cells[i];
        const double x = MapLeft + static_cast<double>(i % 10) * MapCell;
        const double y = MapTop + static_cast<double>(i / 10) * MapCell;
        const Colour c = BandColours[static_cast<std::size_t>(std::clamp(cell.band, 0, 3))];
        const bool dim = cell.answers < 3;
        cairo_set_source_rgb(cr, dim ? (c.r + 2) / 3 : c.r, dim ? (c.g + 2) / 3 : c.g,
                             dim ? (c.b + 2) / 3 : c.b);
        cairo_rectangle(cr, x + 1, y + 1, MapCell - 2, MapCell - 2);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, dim ? 0.45 : 0, dim ? 0.45 : 0, dim ? 0.45 : 0);
        if (cell.medianMs) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f%s", static_cast<double>(*cell.medianMs) / 1000,
                          cell.retried ? "*" : "");
            text(cr, x + MapCell / 2, y + MapCell / 2 + 5, seconds, 0.5);
        }
    }
    double y = MapTop + 10 * MapCell + 30;
    double x = MapLeft;
    for (std::size_t b = 1; b <= 3; ++b) {
        const Colour c = BandColours[b];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, x, y - 11, 14, 14);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, x + 20, y, b == 1 ? "quick" : b == 2 ? "middle" : "slow", 0);
        x += 110;
    }
    text(cr, x, y, "(the player's own thirds)", 0);
    y += 30;
    for (const std::string& line : chart.slowest) {
        text(cr, MapLeft, y, line, 0);
        y += 20;
    }
}

}  // namespace

std::string dateOfDay(long long z) {
    // The civil date of a day count from 1970-01-01 (the proleptic Gregorian calendar).
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    char out[64];
    std::snprintf(out, sizeof out, "%04lld-%02lld-%02lld", y, m, d);
    return out;
}

std::optional<std::string> renderProgressChart(const std::vector<ChartSeries>& series, ChartFormat format) {
    return rendered(format, Width, Height, [&](cairo_t* cr) { draw(cr, series); });
}

std::optional<std::string> renderFactsChart(const FactChart& chart, ChartFormat format) {
    const std::optional<PrintFont> font = findPrintFont();
    const std::string family = font ? font->family : std::string("sans-serif");
    const double height = MapTop + 10 * MapCell + 90 + 20 * static_cast<double>(chart.slowest.size());
    return rendered(format, MapWidth, height, [&](cairo_t* cr) { drawFacts(cr, chart, family); });
}

}  // namespace daxo
