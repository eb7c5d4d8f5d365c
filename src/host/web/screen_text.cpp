#include "host/web/screen_text.h"

#include "host/console/unicode_text.h"

namespace daxo {

std::string sjisCodeText(std::uint16_t code) {
    std::string out;
    if (code >= 0x20 && code < 0x7F) {
        out += static_cast<char>(code);
    } else if (code >= 0xA1 && code <= 0xDF) {
        appendUtf8(out, 0xFF61 + (code - 0xA1));  // half-width katakana
    } else if (code > 0xFF) {
        if (char32_t u = unicodeOfSjis(code)) appendUtf8(out, u);
    }
    return out;
}

std::string screenText(const VirtualConsole& console) {
    std::string out;
    for (int row = 1; row <= VirtualConsole::Rows; ++row) {
        std::string line;
        for (int column = 1; column <= VirtualConsole::Columns; ++column) {
            const Cell& c = console.cell(row, column);
            std::string text;
            if (c.part == CellPart::Lead && column < VirtualConsole::Columns &&
                console.cell(row, column + 1).part == CellPart::Trail) {
                text = sjisCodeText(
                    static_cast<std::uint16_t>(c.byte << 8 | console.cell(row, column + 1).byte));
                ++column;
                if (text.empty()) text = "  ";
            } else if (c.part == CellPart::Single) {
                text = sjisCodeText(c.byte);
            }
            line += text.empty() ? " " : text;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace daxo
