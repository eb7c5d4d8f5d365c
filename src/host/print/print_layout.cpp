/*
 * Turns the measure of the sheets into a paper and a grid of columns and lines on it, then shares
 * that grid among several sheets. The layout and the largest sheet's box give the SheetGrid, from
 * which placementOf tells how far a sheet's cells move. Papers and margins are in points, sheets
 * and their cells in columns and lines.
 */
#include "host/print/print_layout.h"

#include <algorithm>

#include "common/paper.h"

namespace daxo {

Paper paperFor(int longestLineColumns) {
    // Undoes 4N + 2: a line of 82 columns gives (82 - 2) / 4 = 20 digits.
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

void SheetsMeasure::add(const PrintPage& sheet) {
    for (const PrintLine& line : sheet.lines) longestLine = std::max(longestLine, lineExtent(line));
    mostLines = std::max(mostLines, sheet.lines.size());
}

PageLayout layoutFor(const SheetsMeasure& measure, const Paper* paper) {
    PageLayout layout;
    layout.paper = paper ? *paper : paperFor(measure.longestLine);
    layout.columns = std::max(PrinterLineColumns, measure.longestLine);
    // The tighter direction sets the column width, a line being two columns high. On B5 with 80
    // columns and 66 lines, 152 mm / 80 = 1.9 mm but 227 mm / 132 = 1.72 mm, so the height
    // decides.
    double byWidth = (layout.paper.width - 2 * PageMargin) / layout.columns;
    double byHeight = (layout.paper.height - 2 * PageMargin) / (2.0 * static_cast<double>(measure.mostLines));
    layout.columnWidth = std::min(byWidth, byHeight);
    layout.lineHeight = 2 * layout.columnWidth;
    layout.left = (layout.paper.width - layout.columns * layout.columnWidth) / 2;
    layout.top = PageMargin;
    return layout;
}

PageLayout layoutFor(const std::vector<PrintPage>& pages) {
    SheetsMeasure measure;
    for (const PrintPage& page : pages) measure.add(page);
    return layoutFor(measure);
}

PageLayout halfSize(const PageLayout& layout) {
    PageLayout half = layout;
    // Twice the columns at half the width span the same paper, so left and top still hold.
    half.columns = 2 * layout.columns;
    half.columnWidth = layout.columnWidth / 2;
    half.lineHeight = layout.lineHeight / 2;
    return half;
}

int linesPerPage(const PageLayout& layout) {
    if (layout.lineHeight <= 0) return 0;
    // A hair of slack, so that a page laid out to the last line still holds it.
    return static_cast<int>((layout.paper.height - 2 * PageMargin) / layout.lineHeight + 1e-9);
}

SheetBox boxOf(const PrintPage& sheet) {
    SheetBox box;
    int first = -1;
    for (std::size_t l = 0; l < sheet.lines.size(); ++l) {
        for (const PrintCell& cell : sheet.lines[l]) {
            if (isBlank(cell)) continue;
            first = first < 0 ? cell.column : std::min(first, cell.column);
            box.width = std::max(box.width, cell.column + cell.width);
            box.lines = static_cast<int>(l) + 1;
        }
    }
    box.first = std::max(first, 0);
    // Until here width held the right edge: print in columns 3 to 10 gives 11 - 3 = 8.
    box.width -= box.first;
    return box;
}

namespace {

constexpr int ColumnsBetweenSheets = 2, LinesBetweenSheets = 1;

}  // namespace

SheetGrid gridFor(const PageLayout& layout, SheetBox cell, int perPage) {
    SheetGrid grid;
    grid.cellWidth = cell.width;
    grid.cellLines = cell.lines;
    // The last cell needs no gap after it, so the space is widened by one gap too: (80 + 2) / (38
    // + 2) = 2 cells.
    const int across =
        std::max(1, (layout.columns + ColumnsBetweenSheets) / (cell.width + ColumnsBetweenSheets));
    const int down =
        std::max(1, (linesPerPage(layout) + LinesBetweenSheets) / (cell.lines + LinesBetweenSheets));
    const int fit = across * down;
    grid.perPage = perPage > 0 ? std::min(perPage, fit) : fit;
    if (grid.perPage <= 1) return {1, 1, 1, cell.width, cell.lines};
    grid.columns = std::min(across, grid.perPage);
    grid.rows = (grid.perPage + grid.columns - 1) / grid.columns;
    return grid;
}

Placement placementOf(const PageLayout& layout, const SheetGrid& grid, const SheetBox& sheet, int n) {
    if (grid.perPage <= 1) return {};
    const int block = grid.columns * grid.cellWidth + (grid.columns - 1) * ColumnsBetweenSheets;
    const int left = std::max(0, (layout.columns - block) / 2);
    // Taking off first puts the sheet's print at its cell's edge. Two 38-column cells on 80
    // columns make a block of 78, so left is 1 and sheet 1 moves by 41 - first.
    return {left + n % grid.columns * (grid.cellWidth + ColumnsBetweenSheets) - sheet.first,
            n / grid.columns * (grid.cellLines + LinesBetweenSheets)};
}

std::string_view paperMedia(std::string_view job) { return paperFor(longestLine(splitIntoPages(job))).media; }

}  // namespace daxo
