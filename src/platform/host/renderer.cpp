#include "platform/host/renderer.h"

#include <algorithm>
#include <string_view>

#include "platform/host/unicode_text.h"

namespace daxo {

namespace {

constexpr int Rows = VirtualConsole::Rows;
constexpr int Columns = VirtualConsole::Columns;

// The OASYS and NEC ruled-line codes lie outside every font a terminal has;
// they are shown as the shapes they draw.
struct RuledCode {
    std::uint16_t code;
    char32_t shape;
};
constexpr RuledCode RuledCodes[] = {
    // OASYS
    {0x8681, U'━'},
    {0x8688, U'┰'},
    {0x86DF, U'┌'},
    {0x86E0, U'┐'},
    {0x86E1, U'└'},
    {0x86E2, U'┘'},
    {0x86E3, U'─'},
    {0x86E4, U'│'},
    {0x86E5, U'┴'},
    {0x86E7, U'┬'},
    {0x8781, U'┃'},
    {0x8782, U'┗'},
    {0x8783, U'┛'},
    // NEC
    {0x86A2, U'─'},
    {0x86A3, U'━'},
    {0x86A4, U'│'},
    {0x86A5, U'┃'},
    {0x86AE, U'┌'},
    {0x86B2, U'┐'},
    {0x86B6, U'└'},
    {0x86B9, U'┗'},
    {0x86BA, U'┘'},
    {0x86BD, U'┛'},
    {0x86CE, U'┬'},
    {0x86D2, U'┰'},
    {0x86D6, U'┴'},
};

char32_t shapeOf(std::uint16_t code) {
    for (const RuledCode& r : RuledCodes)
        if (r.code == code) return r.shape;
    return unicodeOfSjis(code);
}

bool isWide(char32_t u) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range Wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
    };
    return std::any_of(std::begin(Wide), std::end(Wide),
                       [u](Range r) { return u >= r.first && u <= r.last; });
}

// Of the characters the Shift-JIS table shows, these are the only ones that
// are neither wide nor ambiguous: one column in every terminal.
bool isNarrow(char32_t u) { return u == U'¢' || u == U'£' || u == U'¬' || u == U'−'; }

// What fills the second DOS column of a character shown one column wide: box
// drawing carries its rightward stroke on (light or heavy), so that a corner,
// a joint or a bar meets the next piece; vertical strokes stay on the left.
char32_t paddingAfter(char32_t u) {
    // East arms of U+2500 … U+254B: "-" light, "=" heavy, " " none.
    static constexpr std::string_view EastArms =
        "-=  -=  -=  -=-=    -=-=    -=---===        --==--==--==--==--==----=-===-==";
    static_assert(EastArms.size() == 0x254C - 0x2500);
    if (u >= 0x2500 && u < 0x254C) {
        char arm = EastArms[u - 0x2500];
        return arm == '-' ? U'─' : arm == '=' ? U'━' : U' ';
    }
    if (u == U'―') return U'―';
    return U' ';
}

struct Glyph {
    int cells = 1;
    std::string text;
};

// The cell at (row, column) and, for a double-byte character, the one after it.
Glyph glyphAt(const VirtualConsole& console, int row, int column, bool ambiguousWide) {
    const Cell& c = console.cell(row, column);
    Glyph g;
    if (c.part == CellPart::Lead && column < Columns &&
        console.cell(row, column + 1).part == CellPart::Trail) {
        g.cells = 2;
        char32_t u = shapeOf(static_cast<std::uint16_t>(c.byte << 8 | console.cell(row, column + 1).byte));
        if (u == 0) {
            g.text = "  ";  // a code no table knows
        } else {
            appendUtf8(g.text, u);
            bool oneColumn = !isWide(u) && (isNarrow(u) || !ambiguousWide);
            if (oneColumn) appendUtf8(g.text, paddingAfter(u));
        }
    } else if (c.part == CellPart::Single && c.byte >= 0x20 && c.byte < 0x7F) {
        g.text = static_cast<char>(c.byte);
    } else if (c.part == CellPart::Single && c.byte >= 0xA1 && c.byte <= 0xDF) {
        appendUtf8(g.text, 0xFF61 + (c.byte - 0xA1));
    } else {
        g.text = " ";  // half of a split character, or a byte that shows nothing
    }
    return g;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

void Renderer::moveTo(std::string& out, int row, int column) {
    if (row == row_ && column == column_) return;
    if (row == row_ && column > column_ && column_ <= Columns) {
        out += "\x1b[";
        if (column - column_ > 1) appendNumber(out, column - column_);
        out += 'C';
    } else if (column == 1 && row == row_) {
        out += '\r';
    } else if (column == 1 && row == row_ + 1) {
        out += "\r\n";
    } else {
        out += "\x1b[";
        if (row != 1 || column != 1) appendNumber(out, row);
        if (column != 1) {
            out += ';';
            appendNumber(out, column);
        }
        out += 'H';
    }
    row_ = row;
    column_ = column;
}

void Renderer::clearAll(std::string& out) {
    changeAttributes(out, attributes_, CellAttributes{}, depth_);
    out += "\x1b[2J";
    shown_.fill(Cell{});
}

void Renderer::scroll(std::string& out, std::uint64_t lines) {
    if (lines >= static_cast<std::uint64_t>(Rows)) {
        clearAll(out);
        return;
    }
    // Blank lines come in with the current background: scroll with none set.
    changeAttributes(out, attributes_, CellAttributes{}, depth_);
    moveTo(out, Rows, 1);
    out.append(lines, '\n');
    auto n = static_cast<std::ptrdiff_t>(lines) * Columns;
    std::move(shown_.begin() + n, shown_.end(), shown_.begin());
    std::fill(shown_.end() - n, shown_.end(), Cell{});
}

std::string Renderer::frame(const VirtualConsole& console) {
    std::string out;
    if (!valid_) {
        // The scrolling region keeps a line feed on row 25 scrolling only the
        // console's rows in a taller terminal.
        attributes_ = CellAttributes{};
        out += resetAttributes(depth_);
        out += "\x1b[1;25r\x1b[2J";
        shown_.fill(Cell{});
        row_ = column_ = 1;
        valid_ = true;
    } else if (console.clearCount() != clears_) {
        clearAll(out);
    } else if (console.scrollCount() != scrolls_) {
        scroll(out, console.scrollCount() - scrolls_);
    }
    clears_ = console.clearCount();
    scrolls_ = console.scrollCount();

    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns;) {
            Glyph g = glyphAt(console, row, column, ambiguousWide_);
            bool changed = false;
            for (int k = 0; k < g.cells; ++k)
                changed |= !(console.cell(row, column + k) == shown(row, column + k));
            if (changed) {
                moveTo(out, row, column);
                changeAttributes(out, attributes_, console.cell(row, column).attributes, depth_);
                out += g.text;
                column_ += g.cells;
                for (int k = 0; k < g.cells; ++k) shown(row, column + k) = console.cell(row, column + k);
            }
            column += g.cells;
        }
    }
    out += takeBells(console);
    moveTo(out, console.cursorRow(), std::min(console.cursorColumn(), Columns));
    return out;
}

std::string Renderer::takeBells(const VirtualConsole& console) {
    std::string out(console.bellCount() - bells_, '\a');
    bells_ = console.bellCount();
    return out;
}

std::string Renderer::screenText(const VirtualConsole& console) const {
    auto blank = [&console](int row) {
        for (int column = 1; column <= Columns; ++column)
            if (!(console.cell(row, column) == Cell{})) return false;
        return true;
    };
    int first = 1, last = Rows;
    while (first <= last && blank(first)) ++first;
    while (last >= first && blank(last)) --last;
    std::string out;
    for (int row = first; row <= last; ++row) {
        CellAttributes current;
        int end = Columns;
        while (end > 0 && console.cell(row, end) == Cell{}) --end;
        for (int column = 1; column <= end;) {
            Glyph g = glyphAt(console, row, column, ambiguousWide_);
            changeAttributes(out, current, console.cell(row, column).attributes, ColourDepth::Sixteen);
            out += g.text;
            column += g.cells;
        }
        changeAttributes(out, current, CellAttributes{}, ColourDepth::Sixteen);
        out += "\r\n";
    }
    return out;
}

}  // namespace daxo
