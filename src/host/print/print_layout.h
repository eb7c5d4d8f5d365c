// Where the printer's character grid lies on the paper.
#pragma once

#include <cstddef>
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
// Paper a run of daxo --sheets may ask for instead.
inline constexpr Paper PaperLetter{"Letter", 8.5 * 72, 11 * 72, "na_letter_8.5x11in"};
inline constexpr Paper Papers[] = {PaperB5, PaperA4, PaperB4, PaperLetter};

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

// What a page is laid out from: the widest line and the most lines of any
// sheet, so that sheets made one at a time are laid out as a whole job is.
struct SheetsMeasure {
    int longestLine = 0;
    std::size_t mostLines = 1;
    void add(const PrintPage& sheet);
};
// The layout of the measured sheets, on the paper of the game's rule or on `paper`.
PageLayout layoutFor(const SheetsMeasure& measure, const Paper* paper = nullptr);
// The same grid at half the size, for sheets that are to be small.
PageLayout halfSize(const PageLayout& layout);

// The lines of the grid that fit between the top and bottom margins.
int linesPerPage(const PageLayout& layout);

// The part of a sheet that carries print: from its first column that is not
// blank to the end of its widest line, down to its last line that is not empty.
struct SheetBox {
    int first = 0, width = 0, lines = 0;
    friend bool operator==(const SheetBox&, const SheetBox&) = default;
};
SheetBox boxOf(const PrintPage& sheet);

// Sheets on a page in rows and columns: cells of the largest sheet's box, two
// columns and one line apart, the block of them centred across the grid.
struct SheetGrid {
    int columns = 1, rows = 1;
    int perPage = 1;  // at most columns × rows
    int cellWidth = 0, cellLines = 0;
};
// The grid of up to perPage cells (0: as many as fit) that fit the layout;
// one cell when only one fits.
SheetGrid gridFor(const PageLayout& layout, SheetBox cell, int perPage);
// Where the n-th sheet of a page goes: the columns and lines its cells move
// by.  A grid of one cell leaves the sheet where it is.
struct Placement {
    int column = 0, line = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};
Placement placementOf(const PageLayout& layout, const SheetGrid& grid, const SheetBox& sheet, int n);
// The media of the paper a job prints on, for the print queue.
std::string_view paperMedia(std::string_view job);

}  // namespace daxo
