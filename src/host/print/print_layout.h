// Where the printer's character grid lies on the paper.
#pragma once

#include <string_view>
#include <vector>

#include "host/print/print_job.h"

namespace daxo {

struct Paper {
    std::string_view name;
    double width, height;    // points, portrait
    std::string_view media;  // the name a print queue knows it by
    friend bool operator==(const Paper&, const Paper&) = default;
};

// The paper the printing prompt names (JIS B sizes, as sold in Japan).
inline constexpr Paper PaperB5{"B5", 182 / 25.4 * 72, 257 / 25.4 * 72, "jis_b5_182x257mm"};
inline constexpr Paper PaperA4{"A4", 210 / 25.4 * 72, 297 / 25.4 * 72, "iso_a4_210x297mm"};
inline constexpr Paper PaperB4{"B4", 257 / 25.4 * 72, 364 / 25.4 * 72, "jis_b4_257x364mm"};

inline constexpr double PageMargin = 15 / 25.4 * 72;
// The sheets are laid out for an 80-column printer line; only wider problems widen it.
inline constexpr int PrinterLineColumns = 80;

// A problem frame is 4N + 2 columns and has no margin from N = 20 on, so the
// longest line of a job tells its digit count and with it the paper.
Paper paperFor(int longestLineColumns);

struct PageLayout {
    Paper paper;
    double left = 0, top = 0;  // the grid's top-left corner
    double columnWidth = 0;
    double lineHeight = 0;  // two columns: a double-byte character fills a square
    int columns = 0;        // grid width, centred on the paper
};

PageLayout layoutFor(const std::vector<PrintPage>& pages);

// The lines of the grid that fit between the top and bottom margins.
int linesPerPage(const PageLayout& layout);

// Up to perPage sheets (pages of the job) stacked on one page, one empty line
// between two of them, as long as they fit in linesPerPage lines; a sheet
// that does not fit starts the next page.
std::vector<PrintPage> packSheets(const std::vector<PrintPage>& sheets, int perPage, int linesPerPage);
// The media of the paper a job prints on, for the print queue.
std::string_view paperMedia(std::string_view job);

}  // namespace daxo
