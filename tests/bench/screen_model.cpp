/*
 * Plays terminal output into a grid of cells and, apart from that, works out how few bytes could
 * have made the same change of screen. ScreenModel::feed sorts the bytes by a small state machine
 * into characters for print and control sequences for sequence; the mode and the half-read
 * character or parameters stay in members, so input may be cut anywhere between calls.
 * leastUpdateBytes compares two saved states: it prices a repaint from the old screen as it
 * stands, scrolled up or cleared, and takes the cheapest. Rows and columns count from 1.
 */
#include "bench/screen_model.h"

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <vector>

namespace daxo::bench {

namespace {

constexpr int Rows = ScreenState::Rows;
constexpr int Columns = ScreenState::Columns;

// wcwidth gives 0 for combining characters and -1 for unprintable ones; both take one cell here.
int widthOf(char32_t u) {
    int w = wcwidth(static_cast<wchar_t>(u));
    return w == 2 ? 2 : 1;
}

std::size_t utf8Length(char32_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4; }

void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | u >> 6);
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | u >> 12);
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | u >> 18);
        out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// The list is never empty: no parameters give {0}, so callers may read p[0] unchecked. "5;" gives
// {5, 0}, and "?25" gives {25} because other characters are passed over. The cap at 9999 keeps
// long digit strings from overflowing.
std::vector<int> numbersOf(const std::string& params) {
    std::vector<int> out{0};
    for (char ch : params) {
        if (ch == ';')
            out.push_back(0);
        else if (ch >= '0' && ch <= '9')
            out.back() = std::min(out.back() * 10 + (ch - '0'), 9999);
    }
    return out;
}

std::size_t digits(int n) { return std::to_string(n).size(); }

// ESC [ n X with n left out when it is 1.
std::size_t countedSequence(int n) { return 3 + (n == 1 ? 0 : digits(n)); }

// The shortest of the usual ways from one cell to another.
std::size_t moveBytes(int fromRow, int fromColumn, int row, int column) {
    fromColumn = std::min(fromColumn, Columns);  // after the last column the cursor waits there to wrap
    if (fromRow == row && fromColumn == column) return 0;
    // ESC [ row ; column H works from anywhere, with parts equal to 1 left out at the end: 3 bytes
    // for (1, 1), 4 for (5, 1), 8 for (12, 40). The branches below look for something shorter.
    std::size_t best =
        3 + (row == 1 && column == 1 ? 0 : digits(row) + (column == 1 ? 0 : 1 + digits(column)));
    if (fromRow == row) {
        if (column == 1) best = std::min<std::size_t>(best, 1);  // CR
        best = std::min(best, countedSequence(std::abs(column - fromColumn)));
        best = std::min(best, countedSequence(column));  // CHA
    } else if (fromColumn == column) {
        best = std::min(best, countedSequence(std::abs(row - fromRow)));
        if (row == fromRow + 1) best = std::min<std::size_t>(best, 1);  // LF
    } else if (column == 1 && row == fromRow + 1) {
        best = std::min<std::size_t>(best, 2);  // CR LF
    }
    return best;
}

std::string code(const Attributes& a, bool foreground) {
    std::uint8_t v = foreground ? a.foreground : a.background;
    return std::string(1, foreground ? '3' : '4') + static_cast<char>('0' + v);
}

// The shorter of the changes one by one and a reset followed by what differs from the default.
std::size_t attributeBytes(const Attributes& from, const Attributes& to) {
    if (from == to) return 0;
    // Counts the semicolons between the parts too, so parts must not be empty; steps is not,
    // because from and to differ.
    auto length = [](const std::vector<std::string>& parts) {
        std::size_t n = parts.size() - 1;
        for (const std::string& p : parts) n += p.size();
        return n;
    };
    // From bold red on the default background to the defaults, the steps are 22;39, five
    // characters, and the reset is 0, one, so the sequence costs 3 + 1 = 4 bytes.
    std::vector<std::string> steps, reset{"0"};
    if (from.bold != to.bold) steps.push_back(to.bold ? "1" : "22");
    if (from.reverse != to.reverse) steps.push_back(to.reverse ? "7" : "27");
    if (from.foreground != to.foreground) steps.push_back(code(to, true));
    if (from.background != to.background) steps.push_back(code(to, false));
    if (to.bold) reset.push_back("1");
    if (to.reverse) reset.push_back("7");
    if (to.foreground != 9) reset.push_back(code(to, true));
    if (to.background != 9) reset.push_back(code(to, false));
    return 3 + std::min(length(steps), length(reset));
}

// A cursor imagined while prices are compared; copies of it try the alternatives. After a
// character in the last column its column is Columns + 1, which moveBytes takes as Columns.
struct Cursor {
    int row, column;
    Attributes attributes;
};

// A wide character in the last column counts as one cell, so steps and look-ups stay within the
// row.
int cellsOf(const ScreenState& s, int row, int column) {
    return s.at(row, column).width == 2 && column < Columns ? 2 : 1;
}

// Writing the character at (row, column) from where the cursor stands, and where that leaves it.
std::size_t writeBytes(const ScreenState& s, int row, int column, Cursor& cursor) {
    const ScreenCell& cell = s.at(row, column);
    std::size_t bytes =
        attributeBytes(cursor.attributes, cell.attributes) + (cell.width == 0 ? 1 : utf8Length(cell.ch));
    cursor = {row, column + cellsOf(s, row, column), cell.attributes};
    return bytes;
}

// Rewrites every character of `target` that `shown` does not show alike.  A
// gap of unchanged characters shorter than a cursor move is written over.
bool plainBlank(const ScreenState& s, int row, int column, std::uint8_t background) {
    const ScreenCell& c = s.at(row, column);
    return c.ch == U' ' && c.width == 1 && !c.attributes.reverse && c.attributes.background == background;
}

// At a changed blank of the target: erasing the run of changed blanks of its
// background (ESC [ n X), or the rest of the row when only such blanks follow
// (ESC [ K), from where the cursor stands; 0 when there is no such run.
std::size_t eraseBytes(const ScreenState& shown, const ScreenState& target, int row, int column,
                       Cursor& cursor, int& end) {
    const std::uint8_t background = target.at(row, column).attributes.background;
    if (!plainBlank(target, row, column, background)) return 0;
    // end becomes the column after the last changed blank; rest goes on over unchanged blanks to
    // see whether the row holds nothing else.
    end = column;
    while (end <= Columns && plainBlank(target, row, end, background) &&
           !(shown.at(row, end) == target.at(row, end)))
        ++end;
    int rest = end;
    while (rest <= Columns && plainBlank(target, row, rest, background)) ++rest;
    Attributes erasing = cursor.attributes;
    std::size_t bytes = moveBytes(cursor.row, cursor.column, row, column);
    // Erasing fills with the current background, so the colour is set first if it differs, and the
    // cost of that is part of the price.
    if (erasing.background != background || erasing.reverse) {
        erasing = Attributes{9, background, false, false};
        bytes += attributeBytes(cursor.attributes, erasing);
    }
    // ESC [ K takes 3 bytes however long the rest is; ten blanks by ESC [ 10 X take 5.
    if (rest > Columns) {
        end = Columns + 1;
        bytes += 3;
    } else {
        bytes += countedSequence(end - column);
    }
    // Erasing leaves the cursor at the start of the run, not after it.
    cursor = {row, column, erasing};
    return bytes;
}

// Rewrites every character of `target` that `shown` does not show alike.  A
// gap of unchanged characters shorter than a cursor move is written over; a
// run of changed blanks is erased where that is shorter.
std::size_t changedCellBytes(const ScreenState& shown, const ScreenState& target, Cursor& cursor) {
    std::size_t bytes = 0;
    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns; column += cellsOf(target, row, column)) {
            bool changed = false;
            for (int k = 0; k < cellsOf(target, row, column); ++k)
                changed |= !(shown.at(row, column + k) == target.at(row, column + k));
            if (!changed) continue;
            int end = column;
            Cursor erased = cursor;
            // The trials run on copies of the cursor, and cursor itself changes only with the
            // choice taken. If the erase is not cheaper, only the present character is written and
            // the next column is decided afresh.
            if (std::size_t byErase = eraseBytes(shown, target, row, column, erased, end)) {
                Cursor written = cursor;
                std::size_t byWriting = moveBytes(cursor.row, cursor.column, row, column);
                written = {row, column, cursor.attributes};
                for (int c = column; c < end; ++c) byWriting += writeBytes(target, row, c, written);
                if (byErase < byWriting) {
                    bytes += byErase;
                    cursor = erased;
                    column = end - 1;  // the loop steps on to end
                    continue;
                }
            }
            Cursor moved = {row, column, cursor.attributes};
            std::size_t byMove = moveBytes(cursor.row, cursor.column, row, column);
            byMove += writeBytes(target, row, column, moved);
            // With two plain letters between the cursor and the change, writing them again costs 2
            // bytes against 4 for ESC [ 2 C. Colour changes inside the gap are priced too, and can
            // tip the choice back to the move.
            if (cursor.row == row && cursor.column < column) {
                Cursor across = cursor;
                std::size_t byGap = 0;
                for (int c = cursor.column; c < column; c += cellsOf(target, row, c))
                    byGap += writeBytes(target, row, c, across);
                if (across.column == column) {
                    byGap += writeBytes(target, row, column, across);
                    if (byGap < byMove) {
                        bytes += byGap;
                        cursor = across;
                        continue;
                    }
                }
            }
            bytes += byMove;
            cursor = moved;
        }
    }
    return bytes;
}

// What each cell shows: a blank, a space or either half of the full-width
// blank, shows its background alone (its foreground in reverse video),
// whatever its width and its foreground.
ScreenState visibleForm(const ScreenState& s) {
    ScreenState v = s;
    for (int row = 1; row <= Rows; ++row) {
        for (int column = 1; column <= Columns; ++column) {
            const ScreenCell& c = s.at(row, column);
            // Both halves are looked up in s, because v may already have the left half replaced
            // when the right one is reached.
            const bool wideBlank = (c.ch == U'\u3000' && c.width == 2) ||
                                   (c.width == 0 && column > 1 && s.at(row, column - 1).ch == U'\u3000');
            if (c.ch != U' ' && !wideBlank) continue;
            ScreenCell& blank = v.at(row, column);
            // Properties that cannot be seen on a blank are set alike, so cells that look the same
            // also compare equal and cost nothing.
            blank = ScreenCell{U' ', 1, c.attributes};
            blank.attributes.bold = false;
            if (c.attributes.reverse)
                blank.attributes.background = 9;
            else
                blank.attributes.foreground = 9;
        }
    }
    return v;
}

}  // namespace

// wcwidth follows LC_CTYPE, which is set here for the whole process; where C.UTF-8 is missing, the
// environment's locale is used.
ScreenModel::ScreenModel() {
    // Widths as a UTF-8 terminal has them.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
}

ScreenCell ScreenModel::blank() const {
    ScreenCell c;
    c.attributes.background = state_.attributes.background;  // xterm erases with the current background
    return c;
}

void ScreenModel::feed(std::string_view bytes) {
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        switch (mode_) {
            case Mode::Ground:
                // For the bytes E3 81 82 the lead byte leaves 3, then 3 << 6 | 1 gives hexadecimal
                // C1 and C1 << 6 | 2 gives 3042, printed when the count reaches 0.
                if (continuation_ > 0 && (b & 0xC0) == 0x80) {
                    code_ = code_ << 6 | (b & 0x3F);
                    if (--continuation_ == 0) print(code_);
                    break;
                }
                // Anything else cuts an unfinished character short: it is dropped, and this byte
                // is then taken for itself. A stray continuation byte matches no branch below and
                // is ignored.
                continuation_ = 0;
                if (b >= 0xC0) {
                    continuation_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
                    code_ = b & (0x3F >> continuation_);
                } else if (b == 0x1B) {
                    mode_ = Mode::Escape;
                } else if (b == '\r') {
                    state_.column = 1;
                    pendingWrap_ = false;
                } else if (b == '\n') {
                    lineFeed();
                } else if (b == '\b') {
                    state_.column = std::max(1, state_.column - 1);
                    pendingWrap_ = false;
                } else if (b == '\a') {
                    ++bells_;
                } else if (b >= 0x20 && b < 0x7F) {
                    print(b);
                }
                break;
            case Mode::Escape:
                params_.clear();
                mode_ = b == '[' ? Mode::Csi : b == ']' ? Mode::Osc : Mode::Ground;
                if (mode_ == Mode::Ground) ++unknown_;
                break;
            case Mode::Csi:
                if (b >= 0x40 && b <= 0x7E) {
                    mode_ = Mode::Ground;
                    sequence(static_cast<char>(b));
                } else {
                    params_ += static_cast<char>(b);
                }
                break;
            case Mode::Osc:
                if (b == '\a' || b == 0x1B) mode_ = Mode::Ground;
                break;
        }
    }
}

std::string ScreenModel::takeReplies() {
    std::string r;
    r.swap(replies_);
    return r;
}

void ScreenModel::print(char32_t u) {
    int w = widthOf(u);
    // After a character in the last column the cursor waits there and wraps only when another is
    // printed, so filling the bottom row does not scroll by itself. A wide character also wraps
    // from the last column, as its second half would not fit.
    if (pendingWrap_ || state_.column + w - 1 > Columns) {
        state_.column = 1;
        pendingWrap_ = false;
        lineFeed();
    }
    int row = state_.row, column = state_.column;
    // Drawing over half of a wide character leaves the other half blank.
    if (state_.at(row, column).width == 0 && column > 1) state_.at(row, column - 1) = blank();
    // The last cell written may be the first half of another wide character, whose second half
    // would then be left without it.
    int last = column + w - 1;
    if (state_.at(row, last).width == 2 && last < Columns) state_.at(row, last + 1) = blank();
    state_.at(row, column) = ScreenCell{u, static_cast<std::uint8_t>(w), state_.attributes};
    if (w == 2) state_.at(row, column + 1) = ScreenCell{0, 0, state_.attributes};
    state_.column += w;
    if (state_.column > Columns) {
        state_.column = Columns;
        pendingWrap_ = true;
    }
}

// Only the bottom of the scrolling region scrolls; below the region the cursor moves down and
// stops at the last row. The column is kept, so a new line also needs a CR.
void ScreenModel::lineFeed() {
    pendingWrap_ = false;
    if (state_.row == bottom_)
        scrollUp(1);
    else if (state_.row < Rows)
        ++state_.row;
}

void ScreenModel::scrollUp(int lines) {
    for (int i = 0; i < lines; ++i) {
        for (int r = top_; r < bottom_; ++r)
            for (int c = 1; c <= Columns; ++c) state_.at(r, c) = state_.at(r + 1, c);
        for (int c = 1; c <= Columns; ++c) state_.at(bottom_, c) = blank();
    }
}

// The range runs in reading order with both ends included: erase(3, 10, 5, 20) clears row 3 from
// column 10, the whole of row 4 and row 5 up to column 20. The cursor stays.
void ScreenModel::erase(int fromRow, int fromColumn, int toRow, int toColumn) {
    for (int r = fromRow; r <= toRow; ++r)
        for (int c = r == fromRow ? fromColumn : 1; c <= (r == toRow ? toColumn : Columns); ++c)
            state_.at(r, c) = blank();
}

void ScreenModel::sequence(char final) {
    const bool isPrivate = !params_.empty() && params_[0] == '?';
    std::vector<int> p = numbersOf(params_);
    // A missing or zero count means 1. J and K read p[0] itself, because 0 has its own meaning
    // there.
    auto arg = [&p](std::size_t i) { return i < p.size() && p[i] > 0 ? p[i] : 1; };
    int& row = state_.row;
    int& column = state_.column;
    if (isPrivate) {
        for (int m : p) {
            if (final == 'h')
                modes_.insert(m);
            else if (final == 'l')
                modes_.erase(m);
        }
        // There is one grid for both screens, so entering the alternate one clears it, and leaving
        // it brings nothing back.
        if (final == 'h' && std::find(p.begin(), p.end(), 1049) != p.end()) erase(1, 1, Rows, Columns);
        return;
    }
    // Handled before pendingWrap_ is reset, because a change of colour after the last column must
    // not cancel the waiting wrap.
    if (final == 'm') {
        graphicRendition(params_);
        return;
    }
    pendingWrap_ = false;
    switch (final) {
        case 'H':
        case 'f':
            row = std::clamp(arg(0), 1, Rows);
            column = std::clamp(arg(1), 1, Columns);
            break;
        case 'A':
            row = std::max(top_, row - arg(0));
            break;
        case 'B':
            row = std::min(bottom_, row + arg(0));
            break;
        case 'C':
            column = std::min(Columns, column + arg(0));
            break;
        case 'D':
            column = std::max(1, column - arg(0));
            break;
        case 'G':
            column = std::clamp(arg(0), 1, Columns);
            break;
        case 'd':
            row = std::clamp(arg(0), 1, Rows);
            break;
        case 'J':
            if (p[0] == 0)
                erase(row, column, Rows, Columns);
            else if (p[0] == 1)
                erase(1, 1, row, column);
            else
                erase(1, 1, Rows, Columns);
            if (p[0] == 2) ++clears_;
            break;
        case 'K':
            if (p[0] == 0)
                erase(row, column, row, Columns);
            else if (p[0] == 1)
                erase(row, 1, row, column);
            else
                erase(row, 1, row, Columns);
            break;
        case 'X':
            erase(row, column, row, std::min(Columns, column + arg(0) - 1));
            break;
        case 'r':
            // ESC [ r alone gives the whole screen, rows 1 to Rows; the cursor goes to the top
            // left either way.
            top_ = std::clamp(arg(0), 1, Rows);
            bottom_ = p.size() > 1 && p[1] > 0 ? std::min(p[1], Rows) : Rows;
            row = column = 1;
            break;
        case 'S':
            scrollUp(arg(0));
            break;
        case 'n':
            if (p[0] == 6)
                replies_ += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "R";
            else if (p[0] == 5)
                replies_ += "\x1b[0n";
            break;
        default:
            ++unknown_;
            break;
    }
}

void ScreenModel::graphicRendition(const std::string& params) {
    Attributes& a = state_.attributes;
    // An empty list counts as 0 and resets. 30 to 37 become colours 0 to 7, and 39 becomes 9, the
    // default, which code turns back into 39.
    for (int v : numbersOf(params)) {
        if (v == 0)
            a = Attributes{};
        else if (v == 1)
            a.bold = true;
        else if (v == 22)
            a.bold = false;
        else if (v == 7)
            a.reverse = true;
        else if (v == 27)
            a.reverse = false;
        else if ((v >= 30 && v <= 37) || v == 39)
            a.foreground = static_cast<std::uint8_t>(v - 30);
        else if ((v >= 40 && v <= 47) || v == 49)
            a.background = static_cast<std::uint8_t>(v - 40);
        else
            ++unknown_;
    }
}

std::string ScreenModel::rowText(int row) const {
    std::string out;
    for (int c = 1; c <= Columns; ++c)
        if (state_.at(row, c).width != 0) appendUtf8(out, state_.at(row, c).ch);
    return out;
}

// Returns a screen column, or 0 when the text is not in the row. With a wide 3-byte character in
// column 1 and A after it, columnOf begins 1, 1, 1, 3, so A is found at byte 3 and column 3.
int ScreenModel::find(int row, std::string_view text) const {
    std::string line;
    std::vector<int> columnOf;  // the column of each byte of `line`
    for (int c = 1; c <= Columns; ++c) {
        if (state_.at(row, c).width == 0) continue;
        std::size_t before = line.size();
        appendUtf8(line, state_.at(row, c).ch);
        columnOf.insert(columnOf.end(), line.size() - before, c);
    }
    std::size_t at = line.find(text);
    return at == std::string::npos ? 0 : columnOf[at];
}

std::size_t leastUpdateBytes(const ScreenState& shownBefore, const ScreenState& shownAfter,
                             std::uint64_t bells) {
    const ScreenState before = visibleForm(shownBefore), after = visibleForm(shownAfter);
    auto finish = [&](const ScreenState& shown, Cursor cursor, std::size_t opening) {
        // changedCellBytes moves cursor along, so it has to run before the way to the final
        // position is priced.
        std::size_t bytes = opening + changedCellBytes(shown, after, cursor);
        return bytes + moveBytes(cursor.row, cursor.column, after.row, after.column);
    };
    const Cursor start{before.row, before.column, before.attributes};
    std::size_t best = finish(before, start, 0);

    // Scrolling and clearing fill with the current background: first drop it.
    Attributes plain = before.attributes;
    plain.background = 9;
    const std::size_t toPlain = attributeBytes(before.attributes, plain);
    ScreenState shifted = before;
    for (int lines = 1; lines < Rows; ++lines) {
        // shifted carries over from turn to turn, so one more row goes up each time; the move runs
        // forward onto earlier cells, which std::move allows.
        std::move(shifted.cells.begin() + Columns, shifted.cells.end(), shifted.cells.begin());
        std::fill(shifted.cells.end() - Columns, shifted.cells.end(), ScreenCell{});
        best = std::min(
            best, finish(shifted, {before.row, before.column, plain}, toPlain + countedSequence(lines)));
    }
    ScreenState cleared = before;
    cleared.cells.fill(ScreenCell{});
    // The 4 is ESC [ 2 J, which leaves the cursor where it is. Bells are added afterwards at one
    // byte each, since no way of repainting can save them.
    best = std::min(best, finish(cleared, {before.row, before.column, plain}, toPlain + 4));
    return best + bells;
}

}  // namespace daxo::bench
