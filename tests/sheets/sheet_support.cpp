/*
 * Works out expected sheets for the tests and puts known problems into the shared state. linesOf
 * and pagesOf split output and mark a breach of the format with a line of its own, so that a
 * comparison fails. triangleOf, problemSheetOf and problemRowOf work on digits or finished lines
 * without calling the layout code, while printedSheet and answerSheetOf run produceSheet itself.
 * printedSheet needs a fresh setProblem before it, because produceSheet uses up currentRow;
 * answerSheetOf sets the problem itself.
 */
#include "sheets/sheet_support.h"

#include "board/glyphs.h"
#include "platform/platform.h"
#include "sheets/sheet_layout.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

Lines linesOf(std::string_view text) {
    Lines lines;
    while (!text.empty()) {
        std::size_t end = text.find("\r\n");
        // The marker takes the place of the unfinished text: a line a with CR LF and then a bare b
        // give a and the marker. Empty text gives no lines at all.
        if (end == std::string_view::npos) {
            lines.push_back("<no CR LF>");
            break;
        }
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

std::vector<Lines> pagesOf(std::string_view printer) {
    std::vector<Lines> pages;
    while (!printer.empty()) {
        std::size_t end = printer.find('\f');
        if (end == std::string_view::npos) {
            pages.push_back(linesOf(printer));
            pages.back().insert(pages.back().begin(), "<no form feed>");
            break;
        }
        pages.push_back(linesOf(printer.substr(0, end)));
        printer.remove_prefix(end + 1);
    }
    return pages;
}

std::vector<std::vector<int>> triangleOf(const std::vector<int>& problem) {
    std::vector<std::vector<int>> rows;
    std::vector<int> row = problem;
    // 2 7 1 5 gives 9 8 6, then 7 4, then 1. n digits make n - 1 rows, and row k is found at
    // rows[k - 1].
    while (row.size() > 1) {
        std::vector<int> next;
        for (std::size_t i = 0; i + 1 < row.size(); ++i) next.push_back((row[i] + row[i + 1]) % 10);
        rows.push_back(next);
        row = next;
    }
    return rows;
}

Lines problemSheetOf(const Lines& answer, int hint, std::string_view margin) {
    Lines sheet = answer;
    // Turns the line count 2n + 8 back into n, so the answer must be a whole sheet. Rows 1 to n -
    // 3 are the numbered ones; the row of two digits and the goal are left as they are.
    const std::size_t n = (answer.size() - 8) / 2;
    const std::string_view zero = "０"_sj;
    for (std::size_t k = 1; k + 3 <= n; ++k) {
        std::string& line = sheet[7 + 2 * (k - 1)];
        for (std::size_t i = 0; i + 1 < line.size();) {
            // A full-width digit is 0x82 and then 0x4F to 0x58, so the second byte less that of
            // zero is its value. With hint 10 none matches and the cells go blank. The row number
            // is made of single-byte digits and stays.
            if (line[i] == zero[0] && static_cast<unsigned char>(line[i + 1]) >= 0x4F &&
                static_cast<unsigned char>(line[i + 1]) <= 0x58 && line[i + 1] - zero[1] != hint)
                line.replace(i, 2, "　"_sj);
            i += isSjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1;
        }
    }
    sheet[sheet.size() - 3] = std::string(margin) + std::string("┌──┬────────────┐"_sj);
    sheet[sheet.size() - 2] = std::string(margin) + std::string("│時間│　　　　　分　　　　　秒│"_sj);
    sheet[sheet.size() - 1] = std::string(margin) + std::string("└──┴────────────┘"_sj);
    return sheet;
}

std::vector<int> problemRowOf(const Lines& sheet) {
    std::vector<int> digits;
    // at() throws on a sheet of fewer than six lines, such as a lone marker line.
    const std::string& line = sheet.at(5);
    for (std::size_t i = 0; i + 1 < line.size();
         i += isSjisLeadByte(static_cast<unsigned char>(line[i])) ? 2 : 1)
        if (line[i] == "０"_sj[0] && line[i + 1] >= "０"_sj[1] && line[i + 1] <= "９"_sj[1])
            digits.push_back(line[i + 1] - "０"_sj[1]);
    return digits;
}

void SheetTest::SetUp() {
    DaxoTest::SetUp();
    settings.digitCount = 4;
    settings.lineStyle = 1;
    settings.inputMode = 0;
    settings.reverseColourMode = 1;
    settings.timerAdjust = 100;
    setSheetOptionDefaults();
    randomSeed = 900429;
}

void SheetTest::setProblem(std::initializer_list<int> digits) { setProblem(std::vector<int>(digits)); }

// Digits go to entries 1 to n of both rows; entry 0 and the entries past n keep their old values.
void SheetTest::setProblem(const std::vector<int>& digits) {
    settings.digitCount = static_cast<std::uint16_t>(digits.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        problemDigits[i + 1] = static_cast<std::uint8_t>(digits[i]);
        currentRow[i + 1] = static_cast<std::uint8_t>(digits[i]);
    }
}

void SheetTest::setProblemOfLength(int n) {
    std::vector<int> digits;
    for (int i = 0; i < n; ++i) digits.push_back(i % 9 + 1);
    setProblem(digits);
}

Lines SheetTest::printedSheet(bool problemSheet) {
    sheetOptions.problemSheet = problemSheet ? 1 : 0;
    sheetOptions.sheetOutput = 1;
    // The stream may hold earlier sheets, so only what this call adds is read.
    std::size_t from = host.printer.size();
    produceSheet();
    std::vector<Lines> pages = pagesOf(std::string_view(host.printer).substr(from));
    return pages.size() == 1 ? pages.front() : Lines{"<not one page>"};
}

Lines SheetTest::answerSheetOf(const std::vector<int>& problem) {
    // Puts back the options, both rows and the printer stream afterwards. settings.digitCount
    // takes the length of the given problem, so pass one of the length in play.
    const SheetOptions options = sheetOptions;
    const DigitRow savedProblem = problemDigits, savedRow = currentRow;
    const std::string printer = host.printer;
    setProblem(problem);
    Lines sheet = printedSheet(false);
    sheetOptions = options;
    problemDigits = savedProblem;
    currentRow = savedRow;
    host.printer = printer;
    return sheet;
}

std::vector<int> SheetTest::currentProblem() const {
    return {problemDigits.begin() + 1, problemDigits.begin() + 1 + settings.digitCount};
}

}  // namespace daxo
