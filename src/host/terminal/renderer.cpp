#include "host/terminal/renderer.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "host/console/unicode_text.h"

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

// Appends how the cell at (row, column) shows, and for a double-byte
// character the one after it; returns the columns it covers.
int appendGlyph(std::string& out, const VirtualConsole& console, int row, int column, bool ambiguousWide) {
    const Cell& c = console.cell(row, column);
    if (c.part == CellPart::Lead && column < Columns &&
        console.cell(row, column + 1).part == CellPart::Trail) {
        char32_t u = shapeOf(static_cast<std::uint16_t>(c.byte << 8 | console.cell(row, column + 1).byte));
        if (u == 0) {
            out += "  ";  // a code no table knows
        } else {
            appendUtf8(out, u);
            bool oneColumn = !isWide(u) && (isNarrow(u) || !ambiguousWide);
            if (oneColumn) appendUtf8(out, paddingAfter(u));
        }
        return 2;
    }
    if (c.part == CellPart::Single && c.byte >= 0x20 && c.byte < 0x7F) {
        out += static_cast<char>(c.byte);
    } else if (c.part == CellPart::Single && c.byte >= 0xA1 && c.byte <= 0xDF) {
        appendUtf8(out, 0xFF61 + (c.byte - 0xA1));
    } else {
        out += ' ';  // half of a split character, or a byte that shows nothing
    }
    return 1;
}

// The columns the character at (row, column) covers.
int cellsOf(const VirtualConsole& console, int row, int column) {
    return console.cell(row, column).part == CellPart::Lead && column < Columns &&
                   console.cell(row, column + 1).part == CellPart::Trail
               ? 2
               : 1;
}

// An erase draws a blank exactly as a written one when the cell's attributes
// are those an erase gives: the background and nothing else.  The columns of
// such a blank at (row, column) (a space, or the full-width blank), else 0.
int blankCells(const VirtualConsole& console, int row, int column) {
    const Cell& c = console.cell(row, column);
    if (!(c.attributes == CellAttributes{7, c.attributes.background, false, false})) return 0;
    if (c.part == CellPart::Single && c.byte == ' ') return 1;
    if (c.part == CellPart::Lead && c.byte == 0x81 && column < Columns) {
        const Cell& t = console.cell(row, column + 1);
        if (t.part == CellPart::Trail && t.byte == 0x40 && t.attributes == c.attributes) return 2;
    }
    return 0;
}

// Rows of cells compare as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);
bool sameCells(const Cell* a, const Cell* b, int count) {
    return std::memcmp(a, b, sizeof(Cell) * static_cast<std::size_t>(count)) == 0;
}

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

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
        drawnRows_.forget();
        row_ = column_ = 1;
        valid_ = true;
    } else if (console.clearCount() != clears_) {
        clearAll(out);
    } else if (console.scrollCount() != scrolls_) {
        scroll(out, console.scrollCount() - scrolls_);
    }
    clears_ = console.clearCount();
    scrolls_ = console.scrollCount();

    // Only the rows written since they were drawn are looked at.
    for (int row = 1; row <= Rows; ++row) {
        if (!drawnRows_.written(console, row)) continue;
        const Cell* wanted = &console.cell(row, 1);
        const Cell* had = &shown(row, 1);
        if (sameCells(wanted, had, Columns)) continue;
        // From the character holding the first changed cell to the last changed cell.
        int first = 1, last = Columns;
        while (sameCells(wanted + first - 1, had + first - 1, 1)) ++first;
        while (sameCells(wanted + last - 1, had + last - 1, 1)) --last;
        if (first > 1 && cellsOf(console, row, first - 1) == 2) --first;
        for (int column = first; column <= last;) {
            const int cells = cellsOf(console, row, column);
            if (!changed(console, row, column, cells)) {
                column += cells;
                continue;
            }
            moveTo(out, row, column);
            if (int erased = eraseBlanks(out, console, row, column)) {
                column += erased;
                continue;
            }
            changeAttributes(out, attributes_, console.cell(row, column).attributes, depth_);
            appendGlyph(out, console, row, column, ambiguousWide_);
            column_ += cells;
            for (int k = 0; k < cells; ++k) shown(row, column + k) = console.cell(row, column + k);
            column += cells;
        }
    }
    out += takeBells(console);
    moveTo(out, console.cursorRow(), std::min(console.cursorColumn(), Columns));
    return out;
}

bool Renderer::changed(const VirtualConsole& console, int row, int column, int cells) {
    for (int k = 0; k < cells; ++k)
        if (!(console.cell(row, column + k) == shown(row, column + k))) return true;
    return false;
}

// At a changed blank (the cursor on it): erases the run of changed blanks of
// one background there, or the rest of the row when nothing but such blanks
// follows, when that takes fewer bytes than writing them.  The columns drawn,
// or 0 when writing is as short.
int Renderer::eraseBlanks(std::string& out, const VirtualConsole& console, int row, int column) {
    // The palette's colours are set on every cell drawn; an erase leaves the
    // terminal's own foreground.
    if (depth_ != ColourDepth::Sixteen || blankCells(console, row, column) == 0) return 0;
    const CellAttributes& attributes = console.cell(row, column).attributes;
    int end = column, written = 0;  // the run: columns column … end - 1
    while (end <= Columns) {
        const int cells = blankCells(console, row, end);
        if (cells == 0 || !(console.cell(row, end).attributes == attributes) ||
            !changed(console, row, end, cells))
            break;
        written += cells == 2 ? 3 : 1;
        end += cells;
    }
    int rest = end;  // blanks of this background, changed or not, to the end of the row?
    while (rest <= Columns && blankCells(console, row, rest) > 0 &&
           console.cell(row, rest).attributes == attributes)
        rest += blankCells(console, row, rest);
    const bool toRowEnd = rest > Columns;
    const int count = end - column;
    int erase = toRowEnd ? 3 : 3 + (count > 1 ? digits(count) : 0);
    // Writing leaves the cursor after the run; an erase leaves it on the run,
    // which costs a move when the next change follows at once.
    if (!toRowEnd && end <= Columns && changed(console, row, end, cellsOf(console, row, end)))
        erase += 3 + (count > 1 ? digits(count) : 0);
    std::string sgr;
    CellAttributes after = attributes_;
    changeAttributes(sgr, after, attributes, depth_);
    const bool backgroundSet = attributes_.background == attributes.background && !attributes_.reverse;
    const auto sgrBytes = static_cast<int>(sgr.size());
    if ((backgroundSet ? 0 : sgrBytes) + erase >= sgrBytes + written) return 0;
    if (!backgroundSet) {
        out += sgr;
        attributes_ = attributes;
    }
    const int last = toRowEnd ? Columns + 1 : end;
    if (toRowEnd) {
        out += "\x1b[K";
    } else {
        out += "\x1b[";
        if (count > 1) appendNumber(out, count);
        out += 'X';
    }
    for (int k = column; k < last; ++k) shown(row, k) = console.cell(row, k);
    // The right half of a wide character whose left half was erased: the terminal's
    // choice; a mark no console cell holds has it drawn again.
    if (last <= Columns && shown(row, last).part == CellPart::Trail)
        shown(row, last) = Cell{0, CellPart::Trail, {}};
    return last - column;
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
            changeAttributes(out, current, console.cell(row, column).attributes, ColourDepth::Sixteen);
            column += appendGlyph(out, console, row, column, ambiguousWide_);
        }
        changeAttributes(out, current, CellAttributes{}, ColourDepth::Sixteen);
        out += "\r\n";
    }
    return out;
}

}  // namespace daxo
