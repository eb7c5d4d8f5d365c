/*
 * Walks a job's bytes once, carrying a current page and a column, and turns them into cells that
 * know their own column. The measuring functions rest on isBlank, as does the choice whether what
 * follows the last form feed makes a page.
 */
#include "host/print/print_job.h"

#include <algorithm>

#include "common/sjis.h"

namespace daxo {

namespace {

constexpr std::uint8_t CarriageReturn = 0x0D, LineFeed = 0x0A, FormFeed = 0x0C;

bool isTrailByte(std::uint8_t b) { return b >= 0x40 && b != 0x7F && b <= 0xFC; }

bool hasPrintableCell(const PrintPage& page) {
    return std::any_of(page.lines.begin(), page.lines.end(), [](const PrintLine& line) {
        return std::any_of(line.begin(), line.end(), [](const PrintCell& c) { return !isBlank(c); });
    });
}

}  // namespace

// 0x8140 is the double-byte space of Shift JIS.
bool isBlank(const PrintCell& cell) { return cell.code == ' ' || cell.code == 0x8140; }

std::vector<PrintPage> splitIntoPages(std::string_view job) {
    std::vector<PrintPage> pages;
    PrintPage page;
    page.lines.emplace_back();
    int column = 0;
    for (std::size_t i = 0; i < job.size(); ++i) {
        auto b = static_cast<std::uint8_t>(job[i]);
        if (b == FormFeed) {
            // A page ended by a form feed is kept even when blank. The new one gets a line at
            // once, because the branches below write to lines.back().
            pages.push_back(std::move(page));
            page = PrintPage{};
            page.lines.emplace_back();
            column = 0;
        } else if (b == LineFeed) {
            page.lines.emplace_back();
            column = 0;
        } else if (b == CarriageReturn) {
            // The head goes back to the left edge; whatever follows is printed over the line.
            column = 0;
        } else if (b < 0x20 || b == 0x7F) {
            // Other control codes move nothing on the sheets' printers.
        } else if (isSjisLeadByte(b) && i + 1 < job.size() &&
                   isTrailByte(static_cast<std::uint8_t>(job[i + 1]))) {
            // Bytes 0x81 0x5C become the one code 0x815C over two columns; a lead byte without a
            // fitting second byte becomes a one-column cell below.
            auto code = static_cast<std::uint16_t>(b << 8 | static_cast<std::uint8_t>(job[i + 1]));
            page.lines.back().push_back({column, 2, code});
            column += 2;
            ++i;
        } else {
            page.lines.back().push_back({column, 1, b});
            ++column;
        }
    }
    if (hasPrintableCell(page)) pages.push_back(std::move(page));
    return pages;
}

int lineExtent(const PrintLine& line) {
    int extent = 0;
    // The maximum, not the last cell, since a carriage return can put later cells further left.
    for (const PrintCell& c : line)
        if (!isBlank(c)) extent = std::max(extent, c.column + c.width);
    return extent;
}

int longestLine(const std::vector<PrintPage>& pages) {
    int longest = 0;
    for (const PrintPage& page : pages)
        for (const PrintLine& line : page.lines) longest = std::max(longest, lineExtent(line));
    return longest;
}

}  // namespace daxo
