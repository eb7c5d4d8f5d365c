#include "host/print/print_layout.h"

#include <algorithm>

#include "common/paper.h"

namespace daxo {

Paper paperFor(int longestLineColumns) {
    switch (paperForDigits((longestLineColumns - 2) / 4)) {
        case SheetPaper::B4:
            return PaperB4;
        case SheetPaper::A4:
            return PaperA4;
        case SheetPaper::B5:
            break;
    }
    return PaperB5;
}

PageLayout layoutFor(const std::vector<PrintPage>& pages) {
    int longest = longestLine(pages);
    std::size_t lines = 1;
    for (const PrintPage& page : pages) lines = std::max(lines, page.lines.size());

    PageLayout layout;
    layout.paper = paperFor(longest);
    layout.columns = std::max(PrinterLineColumns, longest);
    double byWidth = (layout.paper.width - 2 * PageMargin) / layout.columns;
    double byHeight = (layout.paper.height - 2 * PageMargin) / (2.0 * static_cast<double>(lines));
    layout.columnWidth = std::min(byWidth, byHeight);
    layout.lineHeight = 2 * layout.columnWidth;
    layout.left = (layout.paper.width - layout.columns * layout.columnWidth) / 2;
    layout.top = PageMargin;
    return layout;
}

int linesPerPage(const PageLayout& layout) {
    if (layout.lineHeight <= 0) return 0;
    // A hair of slack, so that a page laid out to the last line still holds it.
    return static_cast<int>((layout.paper.height - 2 * PageMargin) / layout.lineHeight + 1e-9);
}

std::vector<PrintPage> packSheets(const std::vector<PrintPage>& sheets, int perPage, int linesPerPage) {
    std::vector<PrintPage> pages;
    int onPage = 0;
    for (const PrintPage& sheet : sheets) {
        const auto lines = static_cast<int>(sheet.lines.size());
        bool fits = !pages.empty() && onPage < perPage &&
                    static_cast<int>(pages.back().lines.size()) + 1 + lines <= linesPerPage;
        if (fits) {
            pages.back().lines.emplace_back();
            pages.back().lines.insert(pages.back().lines.end(), sheet.lines.begin(), sheet.lines.end());
            ++onPage;
        } else {
            pages.push_back(sheet);
            onPage = 1;
        }
    }
    return pages;
}
std::string_view paperMedia(std::string_view job) { return paperFor(longestLine(splitIntoPages(job))).media; }

}  // namespace daxo
