#include <gtest/gtest.h>

#include <vector>

#include "host/print/print_job.h"
#include "host/print/print_layout.h"

namespace daxo {
namespace {

// A sheet whose print starts in column `first`, `width` columns wide and `lines` lines high.
PrintPage sheet(int first, int width, int lines) {
    PrintPage page;
    page.lines.resize(static_cast<std::size_t>(lines) + 3);  // empty lines at the end, as an answer sheet's
    page.lines[0].push_back({first, 2, 0x82A0});
    page.lines[static_cast<std::size_t>(lines) - 1].push_back({first + width - 1, 1, 'x'});
    page.lines[1].push_back({first + width, 1, ' '});  // blank: not part of the box
    return page;
}

TEST(SheetBox, IsThePrintFromTheFirstColumnToTheLastLineNotBlank) {
    EXPECT_EQ(boxOf(sheet(0, 34, 16)), (SheetBox{0, 34, 16}));
    EXPECT_EQ(boxOf(sheet(21, 34, 18)), (SheetBox{21, 34, 18}));
    EXPECT_EQ(boxOf(PrintPage{}), (SheetBox{0, 0, 0}));
}

// The layout of a B5 page at the size of sheets of these lines.
PageLayout b5(std::size_t lines) {
    SheetsMeasure measure;
    measure.add(PrintPage{std::vector<PrintLine>(lines)});
    return layoutFor(measure);
}

TEST(SheetGrid, PlacesAsManyAsAskedThatFitInRowsAndColumns) {
    // A B5 page of the 80-column grid holds 59 lines.
    ASSERT_EQ(linesPerPage(b5(20)), 59);
    struct Case {
        SheetBox cell;
        int perPage;
        int columns, rows, placed;
    };
    const Case cases[] = {
        {{0, 34, 22}, 4, 2, 2, 4},  // 5 digits with their margin: two by two
        {{0, 34, 22}, 6, 2, 2, 4},  // two rows of 22 and one line fill 45 of 59: four at most
        {{0, 34, 16}, 6, 2, 3, 6},  // 16 lines: three rows
        {{0, 34, 16}, 3, 2, 2, 3},  // fewer than fit: two columns, a second row for the third
        {{0, 34, 16}, 0, 2, 3, 6},  // as many as fit
        {{0, 50, 30}, 4, 1, 1, 1},  // 12 digits: one
        {{0, 38, 29}, 4, 2, 2, 4},  // 38 + 2 + 38 columns, 29 + 1 + 29 lines: exactly
        {{0, 40, 16}, 4, 1, 3, 3},  // a column too wide for two across
        {{0, 22, 18}, 9, 3, 3, 9}, {{0, 34, 16}, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.cell.width << " × " << c.cell.lines << ", " << c.perPage << " asked");
        SheetGrid grid = gridFor(b5(20), c.cell, c.perPage);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_EQ(grid.perPage, c.placed);
    }
}

TEST(SheetGrid, CellsGoAcrossThenDownCentredAndEachSheetFromItsFirstColumn) {
    const PageLayout layout = b5(20);
    const SheetGrid grid = gridFor(layout, {0, 34, 22}, 4);
    // Two cells of 34 and the 2 columns between them: 70 of 80, 5 columns on either side.
    const SheetBox centred{23, 34, 22};
    EXPECT_EQ(placementOf(layout, grid, centred, 0), (Placement{5 - 23, 0}));
    EXPECT_EQ(placementOf(layout, grid, centred, 1), (Placement{41 - 23, 0}));
    EXPECT_EQ(placementOf(layout, grid, centred, 2), (Placement{5 - 23, 23}));
    EXPECT_EQ(placementOf(layout, grid, {0, 30, 20}, 3), (Placement{41, 23}));
    // One to a page: the sheet stays where the game put it.
    EXPECT_EQ(placementOf(layout, gridFor(layout, {0, 50, 30}, 4), centred, 0), (Placement{}));
}

TEST(SheetGrid, ThePageHoldsTheLinesBetweenItsMargins) {
    for (PageLayout layout : {b5(16), b5(66), halfSize(b5(16))}) {
        int lines = linesPerPage(layout);
        EXPECT_LE(lines * layout.lineHeight, layout.paper.height - 2 * PageMargin + 1e-6);
        EXPECT_GT((lines + 1) * layout.lineHeight, layout.paper.height - 2 * PageMargin);
    }
    EXPECT_EQ(halfSize(b5(16)).columns, 160);
}

TEST(SheetLayout, AskedPaperReplacesTheGamesRuleAndTheSheetsAreFittedToIt) {
    SheetsMeasure wide;
    wide.longestLine = 118;  // 29 digits: B4 by the game's rule
    wide.mostLines = 66;
    EXPECT_EQ(layoutFor(wide).paper, PaperB4);
    for (const Paper& paper : Papers) {
        SCOPED_TRACE(paper.name);
        PageLayout layout = layoutFor(wide, &paper);
        EXPECT_EQ(layout.paper, paper);
        EXPECT_GE(layout.left, PageMargin - 1e-6);
        EXPECT_LE(layout.columns * layout.columnWidth, paper.width - 2 * PageMargin + 1e-6);
        EXPECT_GE(linesPerPage(layout), 66);
    }
}

}  // namespace
}  // namespace daxo
