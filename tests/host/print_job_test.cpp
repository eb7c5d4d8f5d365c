/*
 * Checks the way from a job's bytes to what is drawn: pages of lines and cells, the paper and
 * scale, then the bars for ruled characters. splitIntoPages comes first; longestLine and layoutFor
 * measure its pages, and ruledBars takes one page with the layout made from all pages of the same
 * job. Short jobs have their results written out by hand, while job files supply whole sheets.
 */
#include "host/print/print_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sjis.h"
#include "host/print/print_layout.h"
#include "host/print/print_rules.h"
#include "host/print_fixtures.h"

namespace daxo {
namespace {

using Pages = std::vector<std::vector<PrintLine>>;

// Leaves only the lines of each page, so nothing else in a PrintPage affects the comparison.
std::vector<std::vector<PrintLine>> linesOf(const std::vector<PrintPage>& pages) {
    Pages all;
    for (const PrintPage& p : pages) all.push_back(p.lines);
    return all;
}

// A cell in pages is written as column, width in columns, and code: the "1" after a double-byte
// character is {2, 1, '1'}.
struct SplitCase {
    const char* what;
    std::string job;
    Pages pages;
};

// A CR LF ends one line and begins the next, so "AB\r\nC\r\n\f" has three lines, the last one
// empty. A form feed ends the page, but what follows it makes a new page only when something is
// printed there, as "B" does and bare line ends do not.
TEST(PrintJobTest, BytesBecomePagesLinesAndColumns) {
    const SplitCase cases[] = {
        {"a sheet", "AB\r\nC\r\n\f", {{{{0, 1, 'A'}, {1, 1, 'B'}}, {{0, 1, 'C'}}, {}}}},
        {"line ends after the last form feed print nothing", "A\f\r\n\r\n", {{{{0, 1, 'A'}}}}},
        {"a sheet stopped before its form feed is still printed",
         "A\fB\r\n",
         {{{{0, 1, 'A'}}}, {{{0, 1, 'B'}}, {}}}},
        {"a double-byte character takes two columns",
         std::string("２1"_sj),
         {{{{0, 2, 0x8251}, {2, 1, '1'}}}}},
        {"a carriage return alone prints over the line",
         "AB\rC",
         {{{{0, 1, 'A'}, {1, 1, 'B'}, {0, 1, 'C'}}}}},
        {"a lead byte without its second byte is one column", "\x82\r\nA", {{{{0, 1, 0x82}}, {{0, 1, 'A'}}}}},
        {"other control codes take no column",
         "A\x1b"
         "B",
         {{{{0, 1, 'A'}, {1, 1, 'B'}}}}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(linesOf(splitIntoPages(c.job)), c.pages) << c.what;
}

TEST(PrintJobTest, LongestLineEndsAtItsLastPrintedCharacter) {
    // Two spaces and "AB" end at column 4. The spaces after them do not count, nor does the line
    // of two full-width spaces.
    EXPECT_EQ(longestLine(splitIntoPages("  AB   \r\n" + std::string("　　"_sj) + "\f")), 4);
    EXPECT_EQ(longestLine(splitIntoPages(printJob("answer_2715_jis.prn"))), 34);  // the name box
    EXPECT_EQ(longestLine(splitIntoPages(printJob("answer_24_digits_nec.prn"))), 4 * 24 + 2);
}

TEST(PrintJobTest, PaperIsTheOneThePromptNames) {
    // A problem frame is 4N + 2 columns; below 20 digits a centred line is at most 79.
    const std::pair<int, Paper> cases[] = {{34, PaperB5},         {79, PaperB5},
                                           {4 * 20 + 2, PaperA4}, {4 * 23 + 2, PaperA4},
                                           {4 * 24 + 2, PaperB4}, {4 * 29 + 2, PaperB4}};
    // The cases sit at the edges: 79 columns is still B5 and 82 is A4, 94 is still A4 and 98 is
    // B4.
    for (auto [columns, paper] : cases) EXPECT_EQ(paperFor(columns).name, paper.name) << columns;
}

TEST(PrintJobTest, SheetsKeepTheEightyColumnLineUnlessTheyAreWider) {
    PageLayout left = layoutFor(splitIntoPages(printJob("answer_2715_jis.prn")));
    PageLayout centred = layoutFor(splitIntoPages(printJob("batch_3_with_answers_jis.prn")));
    PageLayout wide = layoutFor(splitIntoPages(printJob("answer_24_digits_nec.prn")));
    // A small sheet prints at the size of any other, where the game's margin put it.
    EXPECT_EQ(left.columns, 80);
    // Compared exactly: this sheet's longest line has only 34 columns, yet both layouts are worked
    // out from 80, so the same sums give the same values.
    EXPECT_EQ(left.columnWidth, centred.columnWidth);
    EXPECT_EQ(left.left, centred.left);
    // A wider one is scaled to the paper between the margins.
    EXPECT_EQ(wide.columns, 98);
    EXPECT_NEAR(wide.left, PageMargin, 1e-9);
    // The 98 columns together fill the paper's width less a margin on either side. The tolerance
    // only takes up rounding.
    EXPECT_NEAR(wide.columns * wide.columnWidth, wide.paper.width - 2 * PageMargin, 1e-9);
}

// Bars of the first page only, though the layout comes from all pages. at throws when there is no
// page, where [] would be undefined.
std::vector<RuledBar> barsOf(std::string_view fixture) {
    std::vector<PrintPage> pages = splitIntoPages(printJob(fixture));
    return ruledBars(pages.at(0), layoutFor(pages));
}

TEST(PrintRulesTest, EveryRuledStyleDrawsTheSameFramesAndPseudoOnlyItsStrokes) {
    std::vector<RuledBar> jis = barsOf("answer_2715_jis.prn");
    EXPECT_FALSE(jis.empty());
    // The lists are compared whole, so the styles must agree in the order of the bars as well as
    // in their places.
    EXPECT_EQ(barsOf("answer_2715_oasys.prn"), jis);
    EXPECT_EQ(barsOf("answer_2715_nec.prn"), jis);

    // "―" and "｜" are strokes; the corners "・" stay dots that no stroke reaches.
    std::vector<PrintPage> pages = splitIntoPages(printJob("answer_2715_pseudo.prn"));
    PageLayout layout = layoutFor(pages);
    std::vector<RuledBar> pseudo = ruledBars(pages[0], layout);
    EXPECT_FALSE(pseudo.empty());
    int dots = 0;
    for (std::size_t l = 0; l < pages[0].lines.size(); ++l) {
        for (const PrintCell& cell : pages[0].lines[l]) {
            if (cell.code != 0x8145) continue;
            ++dots;
            double x = layout.left + (cell.column + 1) * layout.columnWidth;
            double y = layout.top + (static_cast<double>(l) + 0.5) * layout.lineHeight;
            // The bar is widened by 1e-9 on each side, so one whose edge just touches the centre
            // counts as a hit too.
            for (const RuledBar& b : pseudo)
                EXPECT_FALSE(b.x - 1e-9 < x && x < b.x + b.width + 1e-9 && b.y - 1e-9 < y &&
                             y < b.y + b.height + 1e-9)
                    << "a stroke over the dot at line " << l << ", column " << cell.column;
        }
    }
    // Without any dot the loop would check nothing and still pass.
    EXPECT_GT(dots, 0);
}

TEST(PrintRulesTest, BarsMeetFlushAtCornersAndJoints) {
    // "┌┐" over "┗┛": each corner's bars cover the other bar's width, and no more.
    std::string job = std::string("┌┐\r\n┗┛"_sj);
    std::vector<PrintPage> pages = splitIntoPages(job);
    PageLayout layout = layoutFor(pages);
    std::vector<RuledBar> bars = ruledBars(pages[0], layout);
    double w = layout.columnWidth, h = layout.lineHeight, light = ruleThickness(Rule::Light, layout),
           heavy = ruleThickness(Rule::Heavy, layout);
    // Takes opposite corners, while a bar holds a corner with width and height, so the far edges
    // are added up before they are compared.
    auto has = [&](double x0, double y0, double x1, double y1, Rule rule) {
        for (const RuledBar& b : bars)
            if (std::abs(b.x - x0) < 1e-9 && std::abs(b.y - y0) < 1e-9 &&
                std::abs(b.x + b.width - x1) < 1e-9 && std::abs(b.y + b.height - y1) < 1e-9 && b.rule == rule)
                return true;
        return false;
    };
    double l = layout.left, t = layout.top;
    // One bar across the top, one across the bottom, and an upper and a lower wall on each side.
    // The two characters of a line share a single bar rather than one each.
    EXPECT_EQ(bars.size(), 6u);
    // The light top line from the outer edge of one wall to the other's.
    EXPECT_TRUE(has(l + w - light / 2, t + h / 2 - light / 2, l + 3 * w + light / 2, t + h / 2 + light / 2,
                    Rule::Light));
    // The light walls reach down to the line edge, where the heavy walls below take over.
    EXPECT_TRUE(has(l + w - light / 2, t + h / 2 - light / 2, l + w + light / 2, t + h, Rule::Light));
    // Starts at the line edge t + h, where the light wall ends, and goes half a thickness past the
    // centre of the second line at t + 1.5 * h, which fills the corner with the bottom bar.
    EXPECT_TRUE(has(l + w - heavy / 2, t + h, l + w + heavy / 2, t + 1.5 * h + heavy / 2, Rule::Heavy));
    EXPECT_TRUE(has(l + w - heavy / 2, t + 1.5 * h - heavy / 2, l + 3 * w + heavy / 2,
                    t + 1.5 * h + heavy / 2, Rule::Heavy));
}

}  // namespace
}  // namespace daxo
