/*
 * Turns a print job into SVG markup, one drawing a sheet, with the CSS page size to go with it.
 * The job is split into pages, one layout is taken from all of them, and each page is appended to
 * the same string: the ruled bars first as rectangles, then the other characters as text.
 * Coordinates stay in points through the viewBox, while the sheet's outer size is in millimetres.
 */
#include "host/web/print_page.h"

#include <cstdio>
#include <vector>

#include "host/print/print_job.h"
#include "host/print/print_layout.h"
#include "host/print/print_rules.h"
#include "host/web/screen_text.h"

namespace daxo {

namespace {

// Points with two decimals: enough for a printer and the same on every browser.
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// 72 points make an inch of 25.4 mm, so 144 points give "50.80mm".
std::string millimetres(double points) { return number(points / 72 * 25.4) + "mm"; }

void appendPage(std::string& out, const PrintPage& page, const PageLayout& layout) {
    const Paper& paper = layout.paper;
    out += "<svg class=\"sheet\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + millimetres(paper.width) +
           "\" height=\"" + millimetres(paper.height) + "\" viewBox=\"0 0 " + number(paper.width) + ' ' +
           number(paper.height) + "\">";
    for (const RuledBar& bar : ruledBars(page, layout))
        out += "<rect x=\"" + number(bar.x) + "\" y=\"" + number(bar.y) + "\" width=\"" + number(bar.width) +
               "\" height=\"" + number(bar.height) + "\"/>";
    // Each character is centred in its one or two columns, so the grid holds
    // whatever the widths of the browser's font.
    out += "<g font-size=\"" + number(layout.lineHeight) +
           "\" text-anchor=\"middle\" dominant-baseline=\"central\">";
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
        for (const PrintCell& cell : page.lines[l]) {
            // Ruled codes were drawn as bars above; writing them as text too would print them
            // twice.
            if (isBlank(cell) || ruledArms(cell.code)) continue;
            std::string text = sjisCodeText(cell.code);
            if (text.empty()) continue;
            // A two-column cell at column 4 is centred 5 columns from the left margin, a
            // one-column cell there 4.5.
            double x = layout.left + (cell.column + cell.width / 2.0) * layout.columnWidth;
            double y = layout.top + (static_cast<double>(l) + 0.5) * layout.lineHeight;
            out += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\">";
            appendHtmlEscaped(out, text);
            out += "</text>";
        }
    }
    out += "</g></svg>";
}

}  // namespace

PrintDocument printDocument(std::string_view job) {
    PrintDocument doc;
    std::vector<PrintPage> pages = splitIntoPages(job);
    if (pages.empty()) return doc;
    PageLayout layout = layoutFor(pages);
    doc.pageSize = millimetres(layout.paper.width) + ' ' + millimetres(layout.paper.height);
    for (const PrintPage& page : pages) appendPage(doc.html, page, layout);
    doc.pages = static_cast<int>(pages.size());
    return doc;
}

void appendHtmlEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        // Quotes pass unchanged, so the result fits between tags but not inside an attribute
        // value.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
}

}  // namespace daxo
