/*
 * Turns a byte stream into cells through a parser whose state lives in members, so a double-byte
 * character or an escape sequence may be split between calls of feed. Bytes to be shown reach put,
 * which wraps, breaks up overwritten pairs and stores the cell with the attributes in current_;
 * control codes and CSI sequences move the cursor, erase or change current_. A change to a cell
 * must come with a touch of its row, because drawers compare row stamps to find what to redraw.
 * cursorColumn_ may stand at 81: the row is full and the wrap waits for the next character.
 */
#include "host/console/virtual_console.h"

#include <algorithm>

#include "common/sjis.h"

namespace daxo {

void VirtualConsole::feed(std::string_view bytes) {
    for (char ch : bytes) {
        auto b = static_cast<std::uint8_t>(ch);
        switch (state_) {
            case State::Ground:
                if (b == 0x1B) {
                    state_ = State::Escape;
                } else if (b < 0x20) {
                    control(b);
                } else if (isSjisLeadByte(b)) {
                    lead_ = b;
                    state_ = State::Lead;
                } else {
                    put(b, CellPart::Single);
                }
                break;
            case State::Lead:
                // Ground must be set before the byte is looked at: the nested feed below would
                // otherwise land in this case again and recurse without end.
                state_ = State::Ground;
                if (b >= 0x40 && b != 0x7F) {
                    putCharacter(lead_, b);
                } else {
                    // A lead byte without its second byte shows as itself; the
                    // byte after it is taken afresh.
                    put(lead_, CellPart::Single);
                    feed(std::string_view(&ch, 1));
                }
                break;
            case State::Escape:
                if (b == '[') {
                    params_.clear();
                    state_ = State::Csi;
                } else {
                    state_ = State::Ground;  // other escapes carry nothing the console shows
                }
                break;
            case State::Csi:
                if ((b >= '0' && b <= '9') || b == ';' || b == '?' || b == '=' || b == '>') {
                    // Characters past the 64th are dropped, but the sequence is still followed to
                    // its final byte, so its tail does not show as text.
                    if (params_.size() < 64) params_ += static_cast<char>(b);
                } else if (b >= 0x40 && b <= 0x7E) {
                    state_ = State::Ground;
                    sequence(static_cast<char>(b));
                } else if (b == 0x1B) {
                    state_ = State::Escape;
                } else if (b < 0x20) {
                    // A control code inside a sequence acts at once, and the sequence goes on
                    // after it.
                    control(b);
                } else {
                    state_ = State::Ground;  // not a sequence this console knows: dropped
                }
                break;
        }
    }
}

std::string VirtualConsole::text(int row, int column, int len) const {
    std::string out;
    if (row < 1 || row > Rows) return out;
    // The range is clipped, not shifted: column -1 with len 5 gives columns 1 to 3.
    for (int c = std::max(column, 1); c < column + len && c <= Columns; ++c)
        out += static_cast<char>(cell(row, c).byte);
    return out;
}

std::string VirtualConsole::rowText(int row) const {
    std::string out = text(row, 1, Columns);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Writing over one half of a double-byte character leaves the other half as a space.
void VirtualConsole::breakWideAt(int row, int column) {
    // This is also how put marks its row as changed, so the call is needed even where no pair is
    // broken.
    touch(row);
    Cell& c = cells_[index(row, column)];
    if (c.part == CellPart::Lead && column < Columns) {
        Cell& trail = cells_[index(row, column + 1)];
        trail.byte = ' ';
        trail.part = CellPart::Single;
    } else if (c.part == CellPart::Trail && column > 1) {
        Cell& lead = cells_[index(row, column - 1)];
        lead.byte = ' ';
        lead.part = CellPart::Single;
    }
    c.part = CellPart::Single;
}

void VirtualConsole::put(std::uint8_t byte, CellPart part) {
    // The wrap comes with the next character, not on filling column 80, so a carriage return
    // straight after a full row stays on that row.
    if (cursorColumn_ > Columns) {  // the line is full: wrap
        cursorColumn_ = 1;
        lineFeed();
    }
    breakWideAt(cursorRow_, cursorColumn_);
    Cell& c = cells_[index(cursorRow_, cursorColumn_)];
    c.byte = byte;
    c.part = part;
    c.attributes = current_;
    ++cursorColumn_;
}

void VirtualConsole::putCharacter(std::uint8_t lead, std::uint8_t trail) {
    // A double-byte character never straddles two lines: at the last column it starts the next one.
    if (cursorColumn_ == Columns) put(' ', CellPart::Single);
    // Wrapping is done here rather than left to put, because the next line needs the cell's final
    // row and column.
    if (cursorColumn_ > Columns) {
        cursorColumn_ = 1;
        lineFeed();
    }
    // Breaking a trail cell blanks the cell to its left, so this comes before the new lead is
    // written there.
    breakWideAt(cursorRow_, cursorColumn_ + 1);
    put(lead, CellPart::Lead);
    put(trail, CellPart::Trail);
}

// Moves down without changing the column. On the last row the cursor stays, the rows move up by
// one and a blank row with default attributes comes in below.
void VirtualConsole::lineFeed() {
    if (cursorRow_ < Rows) {
        ++cursorRow_;
        return;
    }
    std::move(cells_.begin() + Columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - Columns, cells_.end(), Cell{});
    // Every row now holds what another held, so all the stamps must change.
    touchAll();
    ++scrolls_;
}

void VirtualConsole::touchAll() {
    for (int row = 1; row <= Rows; ++row) touch(row);
}

// Blanks the grid to default attributes and homes the cursor; current_ is kept for the text that
// follows.
void VirtualConsole::clear() {
    cells_.fill(Cell{});
    touchAll();
    cursorRow_ = cursorColumn_ = 1;
    ++clears_;
}

void VirtualConsole::control(std::uint8_t byte) {
    switch (byte) {
        case '\r':
            cursorColumn_ = 1;
            break;
        case '\n':
            lineFeed();
            break;
        case '\b':
            if (cursorColumn_ > 1) --cursorColumn_;
            break;
        case '\a':
            ++bells_;
            break;
        default:
            break;  // other control codes show nothing
    }
}

void VirtualConsole::sequence(char final) {
    // The first two parameters are all a sequence here uses; -1 where one is left out.
    int p[2] = {-1, -1};
    std::size_t count = 0;
    for (char ch : params_) {
        if (ch == ';') {
            ++count;
        } else if (ch >= '0' && ch <= '9' && count < 2) {
            // The cap at 9999 keeps a long run of digits from overflowing int; the first digit
            // replaces the -1.
            p[count] = std::min((p[count] < 0 ? 0 : p[count]) * 10 + (ch - '0'), 9999);
        }
    }
    const bool privateForm =
        !params_.empty() && (params_[0] == '?' || params_[0] == '=' || params_[0] == '>');
    if (privateForm) return;
    // Zero counts as left out, so ESC [ 0 A moves up one row just as ESC [ A does.
    auto arg = [&p](std::size_t i, int fallback) { return p[i] > 0 ? p[i] : fallback; };
    switch (final) {
        case 'H':
        case 'f':
            cursorRow_ = std::clamp(arg(0, 1), 1, Rows);
            // Positions off the grid are pulled to its edge: ESC [ 5 ; 200 H goes to row 5, column
            // 80.
            cursorColumn_ = std::clamp(arg(1, 1), 1, Columns);
            break;
        case 'A':
            cursorRow_ = std::max(1, cursorRow_ - arg(0, 1));
            break;
        case 'B':
            cursorRow_ = std::min(Rows, cursorRow_ + arg(0, 1));
            break;
        case 'C':
            cursorColumn_ = std::min(Columns, cursorColumn_ + arg(0, 1));
            break;
        case 'D':
            // A cursor waiting to wrap at 81 counts as being on column 80, so one step left lands
            // on 79.
            cursorColumn_ = std::max(1, std::min(cursorColumn_, Columns) - arg(0, 1));
            break;
        case 'J':
            if (p[0] == 2) clear();
            break;
        case 'K':
            // With the wrap pending there is no cell at the cursor to erase, and index would run
            // into the next row.
            if (cursorColumn_ <= Columns) {
                breakWideAt(cursorRow_, cursorColumn_);  // touches the row
                for (int c = cursorColumn_; c <= Columns; ++c) cells_[index(cursorRow_, c)] = Cell{};
            }
            break;
        case 'm':
            selectGraphicRendition();
            break;
        default:
            break;
    }
    params_.clear();
}

// Reads params_ again instead of the two values in sequence, as any number of attributes may be
// listed. With 1;37 the semicolon applies 1 (bold) and the end applies 37 (foreground 7).
void VirtualConsole::selectGraphicRendition() {
    int value = 0;
    auto apply = [this](int v) {
        if (v == 0)
            current_ = CellAttributes{};
        else if (v == 1)
            current_.bold = true;
        else if (v == 7)
            current_.reverse = true;
        else if (v >= 30 && v <= 37)
            current_.foreground = static_cast<std::uint8_t>(v - 30);
        else if (v == 39)
            current_.foreground = 7;
        else if (v >= 40 && v <= 47)
            current_.background = static_cast<std::uint8_t>(v - 40);
        else if (v == 49)
            current_.background = 0;
    };
    for (char ch : params_) {
        if (ch == ';') {
            apply(value);
            value = 0;
        } else if (ch >= '0' && ch <= '9') {
            value = std::min(value * 10 + (ch - '0'), 9999);
        }
    }
    // The last value has no semicolon after it; with no parameters at all this applies 0 and
    // resets the attributes.
    apply(value);
}

}  // namespace daxo
