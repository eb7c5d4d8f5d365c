/*
 * A state machine that takes terminal input a byte at a time. In the ground state bytes are
 * decoded as UTF-8 and queued as typed characters; an ESC leads into the states that collect a
 * sequence in params_, and its last byte picks the handler. Results leave by three ways: key bytes
 * through pushKeys(), mouse states through mouseEvent(), and the one awaited cursor report. tick()
 * must be called with the same clock as feed(), since only the passing of time ends a lone ESC.
 */
#include "host/terminal/key_decoder.h"

#include <algorithm>
#include <vector>

#include "common/sjis.h"
#include "host/console/dos_keys.h"
#include "host/console/virtual_console.h"

namespace daxo {

namespace {

constexpr std::size_t MaxParams = 32;
// Keys typed while the game is not reading (or a paste) wait up to this many bytes.
constexpr std::size_t MaxKeyBytes = 4096;

// The parameters of a sequence as numbers; -1 for an empty one.  Empty when
// anything but digits and ";" is among them.
std::vector<int> numbers(std::string_view params) {
    // No parameters at all give one -1, not an empty list, so a plain ESC [ A is still well
    // formed. "5;;7" gives 5, -1, 7.
    std::vector<int> out;
    int value = -1;
    for (char ch : params) {
        if (ch >= '0' && ch <= '9') {
            // The cap keeps a long run of digits from overflowing int.
            value = std::min((value < 0 ? 0 : value) * 10 + (ch - '0'), 99999);
        } else if (ch == ';') {
            out.push_back(value);
            value = -1;
        } else {
            return {};
        }
    }
    out.push_back(value);
    return out;
}

// f1 … f10.
DosKey functionKey(int n) { return static_cast<DosKey>(static_cast<int>(DosKey::F1) + n - 1); }

}  // namespace

void KeyDecoder::feed(std::string_view bytes, long long nowMs) {
    for (char ch : bytes) byte(static_cast<unsigned char>(ch), nowMs);
}

void KeyDecoder::tick(long long nowMs) {
    if (state_ == State::Ground || nowMs - lastByteMs_ < EscapeTimeoutMs) return;
    // ESC ESC and then silence counts as Alt with the ESC key. An unfinished legacy mouse report
    // ends without any key.
    if (state_ == State::Escape && !metaEscape_)
        pushKeys("\x1b");
    else if (state_ != State::LegacyMouse)
        otherSequence();
    state_ = State::Ground;
}

void KeyDecoder::byte(unsigned char b, long long nowMs) {
    lastByteMs_ = nowMs;
    switch (state_) {
        case State::Ground: {
            char32_t u = b;
            // An ASCII byte stands for itself unless a UTF-8 character is still incomplete; then
            // the decoder has to see it too.
            if (b >= 0x80 || utf8_.midCharacter()) {
                u = utf8_.feed(b);
                if (u == Utf8Decoder::NoCharacter) return;
            }
            if (u == 0x1B) {
                state_ = State::Escape;
                metaEscape_ = false;
            } else {
                character(u);
            }
            break;
        }
        case State::Escape:
            escapeByte(b, nowMs);
            break;
        case State::Csi:
        case State::Ss3:
            sequenceByte(b, nowMs);
            break;
        case State::LinuxFunction:
            state_ = State::Ground;
            // ESC [ [ A to E are F1 to F5: 'C' - 'A' + 1 gives 3.
            if (b >= 'A' && b <= 'E')
                key(functionKey(b - 'A' + 1));
            else
                otherSequence();
            break;
        case State::LegacyMouse:
            // The three bytes are taken whatever their value, so none of them can start or end a
            // sequence. params_ is empty on entry, because this state is reached only directly
            // after ESC [.
            params_ += static_cast<char>(b);
            if (params_.size() == 3) {
                state_ = State::Ground;
                legacyMouse();
            }
            break;
    }
}

void KeyDecoder::character(char32_t u) {
    std::string bytes;
    appendTypedCharacter(bytes, u);
    pushKeys(bytes);
}

void KeyDecoder::escapeByte(unsigned char b, long long nowMs) {
    if (b == '[' || b == 'O') {
        // metaEscape_ plays no part from here on: Alt with a cursor key yields the same bytes as
        // the key alone.
        state_ = b == '[' ? State::Csi : State::Ss3;
        params_.clear();
        paramsOverflow_ = false;
    } else if (b == 0x1B) {
        // ESC ESC and a sequence is Alt with that key; a third ESC starts afresh.
        if (metaEscape_) otherSequence();
        metaEscape_ = !metaEscape_;
    } else if (b >= 0x80) {
        // ESC, then a character typed: the ESC stood alone.
        pushKeys(metaEscape_ ? "\x1b\x1b" : "\x1b");
        // Back to ground first, so that byte() hands b to the UTF-8 decoder and does not come back
        // here.
        state_ = State::Ground;
        byte(b, nowMs);
    } else {
        otherSequence();  // Alt with a key
        state_ = State::Ground;
    }
}

void KeyDecoder::sequenceByte(unsigned char b, long long nowMs) {
    // "[" and "M" have these meanings only directly after ESC [. After parameters "M" is a final
    // byte, as in an SGR mouse report.
    if (state_ == State::Csi && params_.empty() && !paramsOverflow_) {
        if (b == '[') {
            state_ = State::LinuxFunction;
            return;
        }
        if (b == 'M') {
            state_ = State::LegacyMouse;
            return;
        }
    }
    // This range takes in "<", which stays at the front of params_ and marks an SGR mouse report.
    if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < MaxParams)
            params_ += static_cast<char>(b);
        else
            paramsOverflow_ = true;
    } else if (b >= 0x40 && b <= 0x7E) {
        State was = state_;
        state_ = State::Ground;
        // The sequence is swallowed up to its final byte, so its tail is not taken for typing.
        // front() exists, as overflow means MaxParams bytes are stored.
        if (paramsOverflow_) {
            if (params_.front() != '<') otherSequence();
        } else if (was == State::Csi) {
            csi(static_cast<char>(b));
        } else {
            ss3(static_cast<char>(b));
        }
    } else {
        // A sequence cut short by another ESC or a control code.
        otherSequence();
        state_ = State::Ground;
        // The byte that cut the sequence short is decoded again from the ground state, so an ESC
        // here begins the next sequence.
        byte(b, nowMs);
    }
}

void KeyDecoder::key(DosKey k) { pushKeys(dosKeyBytes(k)); }

void KeyDecoder::csi(char final) {
    if (!params_.empty() && params_.front() == '<') {
        sgrMouse(final);
        return;
    }
    // Modifiers are parsed but not used for keys: ESC [ 1 ; 5 A is Up, like ESC [ A. A private
    // marker such as "?" makes the list empty.
    std::vector<int> p = numbers(params_);
    if (p.empty()) {
        otherSequence();
        return;
    }
    switch (final) {
        case 'A':
            key(DosKey::Up);
            break;
        case 'B':
            key(DosKey::Down);
            break;
        case 'C':
            key(DosKey::Right);
            break;
        case 'D':
            key(DosKey::Left);
            break;
        case 'H':
            key(DosKey::Home);
            break;
        case 'F':
            key(DosKey::End);
            break;
        case 'P':
            key(DosKey::F1);
            break;
        case 'Q':
            key(DosKey::F2);
            break;
        case 'S':
            key(DosKey::F4);
            break;
        case 'R':
            if (expected_ && p.size() == 2 && p[0] == expected_->row && p[1] >= expected_->firstColumn &&
                p[1] <= expected_->lastColumn) {
                cursorReport_ = CursorReport{p[0], p[1]};
                // One request takes one answer; the same bytes arriving again are F3.
                expected_.reset();
            } else {
                key(DosKey::F3);
            }
            break;
        case '~':
            tildeKey(p[0]);
            break;
        default:
            otherSequence();
            break;
    }
}

// ESC [ n ~, as xterm numbers its keys.
void KeyDecoder::tildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            key(DosKey::Home);
            break;
        case 2:
            key(DosKey::Insert);
            break;
        case 3:
            key(DosKey::Delete);
            break;
        case 4:
        case 8:
            key(DosKey::End);
            break;
        case 5:
            key(DosKey::PageUp);
            break;
        case 6:
            key(DosKey::PageDown);
            break;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            // The numbering skips 16, hence two offsets: 15 - 10 is F5, 17 - 11 is F6, 21 - 11 is
            // F10.
            key(functionKey(n - 10));
            break;
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            key(functionKey(n - 11));
            break;
        default:
            otherSequence();
            break;
    }
}

void KeyDecoder::ss3(char final) {
    // Finals and Keys are matched by position and must stay in step: "P" at index 4 is F1.
    static constexpr std::string_view Finals = "ABCDPQRSHF";
    static constexpr DosKey Keys[] = {DosKey::Up, DosKey::Down, DosKey::Right, DosKey::Left, DosKey::F1,
                                      DosKey::F2, DosKey::F3,   DosKey::F4,    DosKey::Home, DosKey::End};
    std::size_t i = Finals.find(final);
    if (i == std::string_view::npos || numbers(params_).empty())
        otherSequence();
    else
        key(Keys[i]);
}

void KeyDecoder::sgrMouse(char final) {
    std::vector<int> p = numbers(std::string_view(params_).substr(1));
    // A malformed report is dropped: a mouse report never becomes a key.
    if (p.size() != 3 || p[0] < 0 || (final != 'M' && final != 'm')) return;
    mouseEvent(p[0], final == 'm', p[1], p[2]);
}

void KeyDecoder::legacyMouse() {
    auto value = [this](std::size_t i) { return static_cast<unsigned char>(params_[i]) - 32; };
    // Each value is sent with 32 added: "#" (35) gives 3, a release that names no button, and "!"
    // (33) gives column or row 1.
    int button = value(0);
    if (button < 0) return;
    mouseEvent(button, (button & 3) == 3, value(1), value(2));
}

void KeyDecoder::mouseEvent(int button, bool release, int column, int row) {
    if (discarding_) return;
    if (button & (64 | 128)) return;  // the wheel and extra buttons: nothing the DOS mouse had
    // Starting from the newest state keeps a button held when this report is about another one.
    MouseReport s = mouse_.newest();
    // The middle of the cell: column 3 gives two and a half columns of units. Positions outside
    // the DOS screen, as in a larger terminal, are moved to its edge.
    s.x = MouseReport::UnitsPerColumn * (std::clamp(column, 1, VirtualConsole::Columns) - 1) +
          MouseReport::UnitsPerColumn / 2;
    s.y = MouseReport::UnitsPerRow * (std::clamp(row, 1, VirtualConsole::Rows) - 1) +
          MouseReport::UnitsPerRow / 2;
    // The motion bit (32) is not looked at: a drag with the left button is 32, and 32 & 3 is 0,
    // which sets left as held again. The middle button (1) only moves the position.
    int which = button & 3;
    if (which == 3) {
        // A release that does not say which button, or a move with none held.
        s.left = s.right = false;
    } else if (which != 1) {
        bool& held = which == 0 ? s.left : s.right;
        held = !release;
    }
    mouse_.report(s);
}

void KeyDecoder::setDiscarding(bool on) {
    // Releases that came while discarding were dropped, so a button held before it could otherwise
    // stay down.
    if (discarding_ && !on) resetMouse();
    discarding_ = on;
}

std::optional<CursorReport> KeyDecoder::takeCursorReport() {
    std::optional<CursorReport> r = cursorReport_;
    cursorReport_.reset();
    return r;
}

void KeyDecoder::pushKeys(std::string_view bytes) {
    if (discarding_) return;
    if (keys_.size() + bytes.size() > MaxKeyBytes) return;  // whole keys only, never half of one
    keys_.insert(keys_.end(), bytes.begin(), bytes.end());
}

int KeyDecoder::nextKeyByte() {
    if (keys_.empty()) return -1;
    // Without the cast a Shift-JIS byte could come out negative where char is signed, and 0xFF
    // would look like the -1 of an empty queue.
    auto b = static_cast<unsigned char>(keys_.front());
    keys_.pop_front();
    return b;
}

}  // namespace daxo
