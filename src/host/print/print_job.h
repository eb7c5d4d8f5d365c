// One print job as the printer sees it: the byte stream of one print/file
// action cut into pages and lines on the printer's character grid.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace daxo {

// One character on the grid: every byte takes one column, so a double-byte
// character is two columns wide, exactly as on the screen.
struct PrintCell {
    int column = 0;          // from 0
    int width = 1;           // 1 or 2
    std::uint16_t code = 0;  // a single byte, or lead byte × 256 + second byte
    friend bool operator==(const PrintCell&, const PrintCell&) = default;
};

using PrintLine = std::vector<PrintCell>;

struct PrintPage {
    std::vector<PrintLine> lines;
};

// CR LF ends a line, a form feed ends a page.  What follows the last form feed
// becomes a page of its own only when something would be printed on it.
std::vector<PrintPage> splitIntoPages(std::string_view job);

bool isBlank(const PrintCell& cell);
// Columns from the left edge to the end of the last character that is not blank.
int lineExtent(const PrintLine& line);
int longestLine(const std::vector<PrintPage>& pages);

}  // namespace daxo
