// What the sheet tests share: a fixture with a known problem, and readers for
// the printer stream and the sheet files.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"

namespace daxo {

using Lines = std::vector<std::string>;

// The lines of a text whose every line ends with CR LF; a text that breaks
// that rule gives a line "<no CR LF>" so the comparison fails.
Lines linesOf(std::string_view text);
// The printer stream as pages: the lines before each form feed.  A stream that
// does not end with a form feed gives a last page that starts "<no form feed>".
std::vector<Lines> pagesOf(std::string_view printer);

// The rows of the triangle below a problem row, worked out afresh.
std::vector<std::vector<int>> triangleOf(const std::vector<int>& problem);

// The problem sheet that belongs to an answer sheet (JIS style): the cells of
// the numbered rows blank except those showing the hint, and the time box as the
// end block.
Lines problemSheetOf(const Lines& answer, int hint, std::string_view margin = {});

// The digits of the problem row of a sheet, read back from its sixth line.
std::vector<int> problemRowOf(const Lines& sheet);

class SheetTest : public DaxoTest {
protected:
    // Key-input mode, the JIS style, ten unit waits to a tenth, the sheet options at their start values.
    void SetUp() override;
    void setProblem(std::initializer_list<int> digits);
    void setProblem(const std::vector<int>& digits);
    // A problem of n digits, 1 … 9 repeating.
    void setProblemOfLength(int n);
    // One sheet of the current problem to the printer, as its lines.
    Lines printedSheet(bool problemSheet);
    // The answer sheet of a problem with the options as they stand, made aside:
    // the options, the problem and the printer are left as they were.
    Lines answerSheetOf(const std::vector<int>& problem);
    std::vector<int> currentProblem() const;
};

}  // namespace daxo
