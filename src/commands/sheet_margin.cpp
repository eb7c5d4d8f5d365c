/*
 * Reworks finished sheets on their way from the printer's byte stream to paper. SheetCutter
 * collects the bytes until a form feed completes a sheet; withMargin or compactAnswer then splits
 * it into lines, adds or drops some, and joins them again with line ends and a form feed. The
 * sheet stays in Shift-JIS throughout, so added text is converted to it first. The line lists are
 * views, so the sheet and each added string must live until joined has copied them.
 */
#include "commands/sheet_margin.h"

#include <vector>

#include "host/console/unicode_text.h"

namespace daxo {

namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr char FormFeed = '\f';

// The lines of a sheet without their line ends (and without the form feed).
std::vector<std::string_view> linesOf(std::string_view sheet) {
    if (!sheet.empty() && sheet.back() == FormFeed) sheet.remove_suffix(1);
    std::vector<std::string_view> lines;
    while (!sheet.empty()) {
        std::size_t end = sheet.find(LineEnd);
        if (end == std::string_view::npos) end = sheet.size();
        lines.push_back(sheet.substr(0, end));
        // The last line may have no line end; then end + 2 lies beyond the text, and remove_prefix
        // must not be asked for more than there is.
        sheet.remove_prefix(std::min(sheet.size(), end + LineEnd.size()));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::string joined(const std::vector<std::string_view>& lines, const std::vector<std::string>& more) {
    std::string out;
    for (std::string_view line : lines) (out += line) += LineEnd;
    for (const std::string& line : more) (out += line) += LineEnd;
    out += FormFeed;
    return out;
}

// The half-width spaces the sheet's frames stand after (its name box, line 2).
std::string marginOf(const std::vector<std::string_view>& lines) {
    if (lines.size() < 2) return {};
    std::string_view box = lines[1];
    // A second line of nothing but spaces has no frame to line up with and gives an empty margin.
    return std::string(
        box.substr(0, box.find_first_not_of(' ') == std::string_view::npos ? 0 : box.find_first_not_of(' ')));
}

std::string numberOf(int number, int count) {
    std::string text = "No. " + std::to_string(number);
    if (count > 0) text += " / " + std::to_string(count);
    return text;
}

}  // namespace

std::string withMargin(std::string_view sheet, const SheetLabel& label, std::string_view title) {
    std::vector<std::string_view> lines = linesOf(sheet);
    const std::string margin = marginOf(lines);
    // The title (a class, a week) on a line of its own above the sheet.
    const std::string above = title.empty() ? std::string() : margin + utf8ToSjis(title);
    if (!title.empty()) lines.insert(lines.begin(), {above, std::string_view()});
    // linesOf has dropped the sheet's empty lines at the end, so exactly one stands between sheet
    // and margin.
    std::vector<std::string> under{""};
    const bool problem = label.kind == SheetKind::Problem;
    under.push_back(margin + numberOf(label.number, label.count) +
                    utf8ToSjis(problem ? "　もんだい" : "　こたえ"));
    if (problem) {
        under.push_back(margin + utf8ToSjis("ひづけ　　　　がつ　　　　にち"));
        under.push_back(margin + utf8ToSjis("せいかい　　　　／"));
    }
    return joined(lines, under);
}

std::string compactAnswer(std::string_view sheet, int number) {
    std::vector<std::string_view> lines = linesOf(sheet);
    // The heading and the name box are the sheet's first four lines.
    constexpr std::size_t Heading = 4;
    // min keeps the start within the list when a sheet has fewer than four lines; the triangle is
    // then empty.
    std::vector<std::string_view> triangle(
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(Heading, lines.size())), lines.end());
    // The margin is read from the whole sheet, because the name box is no longer in triangle.
    std::string label = marginOf(lines) + numberOf(number, 0);
    triangle.insert(triangle.begin(), label);
    return joined(triangle, {});
}

void SheetCutter::write(std::string_view bytes) {
    // One call may bring part of a sheet or several sheets: after "ab" and then "c\fd", "abc\f" is
    // handed on and "d" waits. The byte of a form feed cannot be the second half of a Shift-JIS
    // character, so a plain search is enough.
    for (;;) {
        std::size_t end = bytes.find(FormFeed);
        if (end == std::string_view::npos) {
            pending_ += bytes;
            return;
        }
        pending_ += bytes.substr(0, end + 1);
        bytes.remove_prefix(end + 1);
        // The callback sees pending_ itself, which is cleared next; it must copy what it wants to
        // keep.
        each_(pending_);
        pending_.clear();
    }
}

}  // namespace daxo
