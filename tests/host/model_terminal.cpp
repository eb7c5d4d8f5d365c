/*
 * Turns a stream of UTF-8 text and escape sequences into a grid of cells that a test can read
 * back. feed is a state machine over single bytes: it puts characters together for print and hands
 * a finished CSI sequence to sequence, which moves the cursor, erases, sets the scroll region or
 * changes the current colours. Printing and erasing use the colours current at that moment, so the
 * order of the bytes decides what a cell holds. Rows and columns count from 1, and a wide
 * character fills two cells, the right one holding 0. Sequences the model does not know are
 * counted, not treated as errors.
 */
#include "host/model_terminal.h"

#include <algorithm>
#include <string>

namespace daxo {

ModelTerminal::ModelTerminal(int columns, int rows, bool ambiguousWide)
    : columns_(columns),
      rows_(rows),
      ambiguousWide_(ambiguousWide),
      cells_(static_cast<std::size_t>(columns * rows)),
      bottom_(rows) {}

// Wide: kana, kanji and the full-width forms.  Ambiguous: what the tests draw
// of box drawing, shapes, Greek and Cyrillic, punctuation.  Written apart from
// the renderer's own tables so that a slip in one shows against the other.
int ModelTerminal::widthOf(char32_t u) const {
    // The last range stops at U+FF60 because half-width katakana begin at U+FF61 and take one
    // column.
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF60))
        return 2;
    bool ambiguous = (u >= 0x2500 && u <= 0x257F) || (u >= 0x25A0 && u <= 0x25FF) || u == 0x2605 ||
                     u == 0x2606 || u == 0x203B || u == 0x2015 || (u >= 0x2190 && u <= 0x2193) ||
                     (u >= 0x0391 && u <= 0x03C9) || (u >= 0x0401 && u <= 0x0451) || u == 0x00A7 ||
                     u == 0x00D7;
    return ambiguous && ambiguousWide_ ? 2 : 1;
}

// Bold, reverse and the text colour are not carried over, so an erased cell differs from a fresh
// one in its background alone.
ModelTerminal::Cell ModelTerminal::blank() const {
    Cell c;
    c.attributes.background = current_.background;  // erasing takes the background colour, as xterm does
    c.backgroundRgb = backgroundRgb_;
    return c;
}

// The state, the parameters and a half-read character are members, so a sequence or character may
// be split between two calls.
void ModelTerminal::feed(std::string_view bytes) {
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        switch (state_) {
            case State::Ground:
                if (needed_ > 0 && (b & 0xC0) == 0x80) {
                    code_ = code_ << 6 | (b & 0x3F);
                    if (--needed_ == 0) print(code_);
                } else if (b >= 0xC0) {
                    // The lead byte tells how many bytes follow, and the mask keeps its payload
                    // bits. For "あ", E3 81 82: two follow, E3 & 0x0F is 3, then 3 << 6 | 1 is
                    // 0xC1, and 0xC1 << 6 | 2 is 0x3042.
                    needed_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
                    code_ = b & (0x3F >> needed_);
                } else if (b == 0x1B) {
                    state_ = State::Escape;
                } else if (b == '\r') {
                    column_ = 1;
                    pendingWrap_ = false;
                } else if (b == '\n') {
                    lineFeed();
                } else if (b == '\a') {
                    ++bells;
                } else if (b >= 0x20 && b < 0x7F) {
                    print(b);
                }
                break;
            case State::Escape:
                if (b == '[') {
                    params_.clear();
                    state_ = State::Csi;
                } else {
                    ++unknownSequences;
                    state_ = State::Ground;
                }
                break;
            case State::Csi:
                // A byte from 40 to 7E ends a CSI sequence and names it; what comes before, "?"
                // included, is gathered as parameters.
                if (b >= 0x40 && b <= 0x7E) {
                    state_ = State::Ground;
                    sequence(static_cast<char>(b));
                } else {
                    params_ += static_cast<char>(b);
                }
                break;
        }
    }
}

void ModelTerminal::print(char32_t u) {
    int w = widthOf(u);
    // Wraps when the last column was already filled, or when the character does not fit: a wide
    // one at column 80 of 80 would end at 81.
    if (pendingWrap_ || column_ + w - 1 > columns_) {
        ++wraps;
        column_ = 1;
        pendingWrap_ = false;
        lineFeed();
    }
    // Writing over half of a wide character erases the other half.
    auto breakWide = [this](int c) {
        // A 0 in this cell means its left neighbour is the other half. The next line looks the
        // other way, for a right half that would lose its left one.
        if (c > 1 && cell(row_, c).ch == 0) cell(row_, c - 1).ch = U' ';
        if (c < columns_ && cell(row_, c + 1).ch == 0) cell(row_, c + 1).ch = U' ';
    };
    for (int k = 0; k < w; ++k) breakWide(column_ + k);
    cell(row_, column_) = Cell{u, current_, foregroundRgb_, backgroundRgb_};
    if (w == 2) cell(row_, column_ + 1) = Cell{0, current_, foregroundRgb_, backgroundRgb_};
    column_ += w;
    // Filling the last column leaves the cursor there and puts the wrap off until the next
    // character. Wrapping at once would scroll the screen as soon as its bottom right cell was
    // written.
    if (column_ > columns_) {
        column_ = columns_;
        pendingWrap_ = true;
    }
}

void ModelTerminal::lineFeed() {
    // Scrolling happens only on the bottom row of the region. Elsewhere the cursor moves down,
    // stopping at the last row of the screen, and the column stays as it is.
    if (row_ != bottom_) {
        row_ = std::min(row_ + 1, rows_);
        return;
    }
    // Runs from the top down, so that each row is copied before it is overwritten. The top row of
    // the region is lost.
    for (int r = top_; r < bottom_; ++r)
        for (int c = 1; c <= columns_; ++c) cell(r, c) = cell(r + 1, c);
    for (int c = 1; c <= columns_; ++c) cell(bottom_, c) = blank();
}

void ModelTerminal::sequence(char final) {
    if (!params_.empty() && params_[0] == '?') return;  // modes: not shown on the screen
    std::vector<int> p;
    std::string n;
    // The added ";" closes the last number, so p has at least one entry and p[0] can be read
    // below: no parameters give {0}, and "1;5" gives {1, 5}.
    for (char ch : params_ + ";") {
        if (ch == ';') {
            p.push_back(n.empty() ? 0 : std::stoi(n));
            n.clear();
        } else {
            n += ch;
        }
    }
    // A missing parameter and a 0 both mean the default, so ESC [ H and ESC [ 0 ; 0 H go to the
    // top left corner.
    auto arg = [&p](std::size_t i, int fallback) { return i < p.size() && p[i] > 0 ? p[i] : fallback; };
    pendingWrap_ = false;
    switch (final) {
        case 'H':
            row_ = std::clamp(arg(0, 1), 1, rows_);
            column_ = std::clamp(arg(1, 1), 1, columns_);
            break;
        case 'C':
            column_ = std::min(columns_, column_ + arg(0, 1));
            break;
        case 'J':
            if (p[0] == 2)
                std::fill(cells_.begin(), cells_.end(), blank());
            else
                ++unknownSequences;
            break;
        case 'X':
        case 'K': {
            // Erasing half of a wide character erases the other half.
            const int last = final == 'X' ? std::min(columns_, column_ + arg(0, 1) - 1) : columns_;
            if (final == 'K' && p[0] != 0) ++unknownSequences;
            if (column_ > 1 && cell(row_, column_).ch == 0) cell(row_, column_ - 1).ch = U' ';
            if (last < columns_ && cell(row_, last + 1).ch == 0) cell(row_, last + 1).ch = U' ';
            for (int c = column_; c <= last; ++c) cell(row_, c) = blank();
            break;
        }
        case 'r':
            top_ = arg(0, 1);
            bottom_ = std::min(arg(1, rows_), rows_);
            // Setting the region also sends the cursor to the top left, so a position meant to
            // last must be sent after it.
            row_ = column_ = 1;
            break;
        case 'm':
            for (std::size_t i = 0; i < p.size(); ++i) {
                const int v = p[i];
                // A 24-bit colour takes five parameters: 38;2;255;128;0 gives 0xFF8000. The four
                // after the first are skipped, or they would be read as attributes of their own.
                if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                    (v == 38 ? foregroundRgb_ : backgroundRgb_) = p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4];
                    i += 4;
                } else if (v == 0) {
                    current_ = CellAttributes{};
                    foregroundRgb_ = backgroundRgb_ = -1;
                } else if (v == 1) {
                    current_.bold = true;
                } else if (v == 22) {
                    current_.bold = false;
                } else if (v == 7) {
                    current_.reverse = true;
                } else if (v == 27) {
                    current_.reverse = false;
                } else if ((v >= 30 && v <= 37) || v == 39) {
                    current_.foreground = static_cast<std::uint8_t>(v == 39 ? 7 : v - 30);
                    // An indexed colour replaces an explicit one, so the 24-bit value goes back to
                    // -1. Bold and reverse leave it alone.
                    foregroundRgb_ = -1;
                } else if ((v >= 40 && v <= 47) || v == 49) {
                    current_.background = static_cast<std::uint8_t>(v == 49 ? 0 : v - 40);
                    backgroundRgb_ = -1;
                } else {
                    ++unknownSequences;
                }
            }
            break;
        default:
            ++unknownSequences;
            break;
    }
}

}  // namespace daxo
