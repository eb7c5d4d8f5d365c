#include <gtest/gtest.h>

#include <vector>

#include "host/print/print_job.h"
#include "host/print/print_layout.h"

namespace daxo {
namespace {

// A sheet of `lines` lines whose first cell says which sheet it is.
PrintPage sheet(int number, int lines) {
    PrintPage page;
    page.lines.resize(static_cast<std::size_t>(lines));
    page.lines[0].push_back({0, 1, static_cast<std::uint16_t>('A' + number)});
    return page;
}

// For each packed page: the sheets on it in order, and its number of lines.
struct Packed {
    std::vector<char> sheets;
    std::size_t lines;
    friend bool operator==(const Packed&, const Packed&) = default;
};

std::vector<Packed> packed(const std::vector<PrintPage>& pages) {
    std::vector<Packed> out;
    for (const PrintPage& page : pages) {
        Packed p{{}, page.lines.size()};
        for (const PrintLine& line : page.lines)
            if (!line.empty()) p.sheets.push_back(static_cast<char>(line[0].code));
        out.push_back(p);
    }
    return out;
}

TEST(PackSheets, StacksSheetsInOrderWithALineBetweenAsFarAsThePageAndTheLimitAllow) {
    const std::vector<PrintPage> five{sheet(0, 16), sheet(1, 16), sheet(2, 16), sheet(3, 16), sheet(4, 16)};
    struct Case {
        int perPage, linesPerPage;
        std::vector<Packed> expected;
    };
    const Case cases[] = {
        {1, 100, {{{'A'}, 16}, {{'B'}, 16}, {{'C'}, 16}, {{'D'}, 16}, {{'E'}, 16}}},
        {4, 50, {{{'A', 'B', 'C'}, 50}, {{'D', 'E'}, 33}}},           // the page holds three exactly
        {4, 49, {{{'A', 'B'}, 33}, {{'C', 'D'}, 33}, {{'E'}, 16}}},   // one line short of three
        {2, 100, {{{'A', 'B'}, 33}, {{'C', 'D'}, 33}, {{'E'}, 16}}},  // the limit, not the page
        {9, 10, {{{'A'}, 16}, {{'B'}, 16}, {{'C'}, 16}, {{'D'}, 16}, {{'E'}, 16}}},  // none fits: one each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.perPage << " per page, " << c.linesPerPage << " lines");
        EXPECT_EQ(packed(packSheets(five, c.perPage, c.linesPerPage)), c.expected);
    }
}

TEST(PackSheets, ALongSheetStartsItsOwnPageAndShortOnesFollowIt) {
    EXPECT_EQ(packed(packSheets({sheet(0, 16), sheet(1, 40), sheet(2, 8)}, 3, 50)),
              (std::vector<Packed>{{{'A'}, 16}, {{'B', 'C'}, 49}}));
}

TEST(PackSheets, ThePageHoldsTheLinesBetweenItsMargins) {
    std::vector<PrintPage> pages{sheet(0, 16)};
    PageLayout layout = layoutFor(pages);
    int lines = linesPerPage(layout);
    EXPECT_LE(lines * layout.lineHeight, layout.paper.height - 2 * PageMargin + 1e-6);
    EXPECT_GT((lines + 1) * layout.lineHeight, layout.paper.height - 2 * PageMargin);
}

}  // namespace
}  // namespace daxo
