/*
 * Turns console cells into UTF-8, from one character code up to the whole screen. A double-byte
 * character fills two neighbouring cells, so a row is walked by character, and a range of columns
 * is turned into byte offsets on the way. Cells without a character become spaces, so the text
 * after them is not pulled left.
 */
#include "host/web/screen_text.h"

#include <algorithm>

#include "host/console/unicode_text.h"

namespace daxo {

std::string sjisCodeText(std::uint16_t code) {
    std::string out;
    if (code >= 0x20 && code < 0x7F) {
        out += static_cast<char>(code);
    } else if (code >= 0xA1 && code <= 0xDF) {
        // 0xB1 is 0x10 past 0xA1 and becomes U+FF71.
        appendUtf8(out, 0xFF61 + (code - 0xA1));  // half-width katakana
    } else if (code > 0xFF) {
        if (char32_t u = unicodeOfSjis(code)) appendUtf8(out, u);
    }
    return out;
}

namespace {

// A lead byte without its trail beside it does not count; the column test keeps the second lookup
// inside the row.
bool startsDoubleByte(const VirtualConsole& console, int row, int column) {
    return console.cell(row, column).part == CellPart::Lead && column < VirtualConsole::Columns &&
           console.cell(row, column + 1).part == CellPart::Trail;
}

}  // namespace

std::string cellCharacter(const VirtualConsole& console, int row, int column) {
    const Cell& c = console.cell(row, column);
    if (startsDoubleByte(console, row, column))
        return sjisCodeText(static_cast<std::uint16_t>(c.byte << 8 | console.cell(row, column + 1).byte));
    if (c.part == CellPart::Single && c.byte != ' ') return sjisCodeText(c.byte);
    return "";
}

std::string screenRowText(const VirtualConsole& console, int row, RowMark* mark) {
    std::string line;
    bool markEnded = false;
    for (int column = 1; column <= VirtualConsole::Columns; ++column) {
        if (mark && column == mark->fromColumn) mark->begin = line.size();
        std::string text;
        if (startsDoubleByte(console, row, column)) {
            text = cellCharacter(console, row, column);
            ++column;
            if (text.empty()) text = "  ";
        } else if (console.cell(row, column).part == CellPart::Single) {
            text = sjisCodeText(console.cell(row, column).byte);
        }
        line += text.empty() ? " " : text;
        // After a double-byte character, column stands on its trail half, so a toColumn of 10 may
        // be met only at 11.
        if (mark && !markEnded && mark->toColumn > 0 && column >= mark->toColumn) {
            mark->end = line.size();
            markEnded = true;
        }
    }
    // On a blank row the search gives npos, and npos + 1 is 0, so everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (mark) {
        // The range may reach into the blanks just removed.
        mark->end = std::min(mark->end, line.size());
        mark->begin = std::min(mark->begin, mark->end);
    }
    return line;
}

std::string screenText(const VirtualConsole& console) {
    std::string out;
    for (int row = 1; row <= VirtualConsole::Rows; ++row) {
        out += screenRowText(console, row);
        out += '\n';
    }
    return out;
}

}  // namespace daxo
