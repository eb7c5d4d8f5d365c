/*
 * Turns a terminal's byte stream into DOS key bytes, mouse states and cursor reports. feed drives
 * a state machine one byte at a time, and the state lasts between calls, so a sequence may arrive
 * in pieces. An ESC alone looks like the start of a sequence, so tick has to be called regularly
 * to settle it by timeout. Results wait in keys_, mouseQueue_ and cursorReport_ until the caller
 * takes them; while discarding_ is set, no new keys or mouse events are stored.
 */
#include "platform/host/key_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/host/virtual_console.h"
#include "platform/sjis.h"

namespace daxo {

namespace {

constexpr char Esc = '\x1b';
constexpr std::size_t MaxParams = 32;
// Keys typed while the game is not reading (or a paste) wait up to this many bytes.
constexpr std::size_t MaxKeyBytes = 4096;
constexpr std::size_t MaxMouseStates = 32;

// The parameters of a sequence as numbers; -1 for an empty one.  Empty when
// anything but digits and ";" is among them.
std::vector<int> numbers(std::string_view params) {
    // "5;;7" gives 5, -1, 7, and empty text gives a single -1, so an empty result can only mean
    // malformed parameters.
    std::vector<int> out;
    int value = -1;
    for (char ch : params) {
        if (ch >= '0' && ch <= '9') {
            // The cap keeps a long run of digits from overflowing: the largest value formed before
            // it is 99999 * 10 + 9 = 999999.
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

bool sameButtons(const MouseReport& a, const MouseReport& b) {
    return a.left == b.left && a.right == b.right;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, long long nowMs) {
    nowMs_ = nowMs;
    for (char ch : bytes) byte(static_cast<unsigned char>(ch), nowMs);
}

void KeyDecoder::tick(long long nowMs) {
    nowMs_ = nowMs;
    if (state_ == State::Ground || nowMs - lastByteMs_ < EscapeTimeoutMs) return;
    // An ESC with nothing after it was the Esc key. An unfinished legacy mouse report is dropped
    // without becoming a key.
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
            // The Linux console sends F1 to F5 as ESC [ [ A to E; C, for example, becomes the DOS
            // letter U.
            if (b >= 'A' && b <= 'E')
                letter(static_cast<char>('S' + (b - 'A')));
            else
                otherSequence();
            break;
        case State::LegacyMouse:
            params_ += static_cast<char>(b);
            if (params_.size() == 3) {
                state_ = State::Ground;
                legacyMouse();
            }
            break;
    }
}

void KeyDecoder::character(char32_t u) {
    // Today's terminals send 127 for the Backspace key, which on the DOS
    // machines sent 8; the DEL byte itself comes from the Delete key below.
    if (u == 0x7F) u = 0x08;
    // A code above 0xFF is a double-byte character, sent high byte first: 0x82A0 gives 0x82, then
    // 0xA0.
    int code = sjisFromUnicode(u);
    if (code < 0) return;  // no key of the DOS machine types it
    char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    pushKeys(code > 0xFF ? std::string_view(bytes, 2) : std::string_view(bytes + 1, 1));
}

void KeyDecoder::escapeByte(unsigned char b, long long nowMs) {
    if (b == '[' || b == 'O') {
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
        state_ = State::Ground;
        // The byte is taken again from Ground, where it can begin a UTF-8 character.
        byte(b, nowMs);
    } else {
        otherSequence();  // Alt with a key
        state_ = State::Ground;
    }
}

void KeyDecoder::sequenceByte(unsigned char b, long long nowMs) {
    // "[" and "M" are special only directly after ESC [. After parameters, M is a final letter, as
    // in the mouse report ESC [ < 0;5;3 M.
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
    if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < MaxParams)
            params_ += static_cast<char>(b);
        else
            paramsOverflow_ = true;
    } else if (b >= 0x40 && b <= 0x7E) {
        // The state is kept aside because it returns to Ground before the sequence is handled.
        State was = state_;
        state_ = State::Ground;
        if (paramsOverflow_) {
            // An overlong mouse report is dropped, in keeping with sgrMouse. front() is valid
            // here, since an overflow means params_ is full.
            if (params_.front() != '<') otherSequence();
        } else if (was == State::Csi) {
            csi(static_cast<char>(b));
        } else {
            ss3(static_cast<char>(b));
        }
    } else {
        // A sequence cut short by another ESC or a control code.
        otherSequence();
        // Ground has to be set before the byte is fed again, or it would come straight back here
        // without end.
        state_ = State::Ground;
        byte(b, nowMs);
    }
}

void KeyDecoder::letter(char dosLetter) {
    const char bytes[2] = {Esc, dosLetter};
    pushKeys(std::string_view(bytes, 2));
}

// Modifiers are ignored for the lettered keys: Ctrl with cursor up, ESC [ 1;5 A, gives the same
// ESC H as the plain key.
void KeyDecoder::csi(char final) {
    if (!params_.empty() && params_.front() == '<') {
        sgrMouse(final);
        return;
    }
    std::vector<int> p = numbers(params_);
    if (p.empty()) {
        otherSequence();
        return;
    }
    switch (final) {
        case 'A':
            letter('H');
            break;
        case 'B':
            letter('P');
            break;
        case 'C':
            letter('M');
            break;
        case 'D':
            letter('K');
            break;
        case 'P':
            letter('S');
            break;
        case 'Q':
            letter('T');
            break;
        case 'S':
            letter('V');
            break;
        case 'R':
            // A final R is either F3 or the answer to a cursor position query. Up to
            // cursorReportUntilMs_, two positive numbers are taken as the answer, so ESC [ 24;80 R
            // gives 24 and 80; the first answer ends that period, and afterwards R is the key
            // again.
            if (nowMs_ <= cursorReportUntilMs_ && p.size() == 2 && p[0] > 0 && p[1] > 0) {
                cursorReport_ = CursorReport{p[0], p[1]};
                cursorReportUntilMs_ = -1;
            } else {
                letter('U');
            }
            break;
        case '~':
            // 11 to 15 are F1 to F5, so 13 gives S + 2 = U. Delete is pushed directly because
            // character() would turn 127 into 8.
            if (p[0] >= 11 && p[0] <= 15)
                letter(static_cast<char>('S' + (p[0] - 11)));
            else if (p[0] == 3)
                pushKeys("\x7f");
            else
                otherSequence();
            break;
        default:
            otherSequence();
            break;
    }
}

void KeyDecoder::ss3(char final) {
    // The two strings match by position: P, at index 4, gives S.
    static constexpr std::string_view Finals = "ABCDPQRS", Letters = "HPMKSTUV";
    std::size_t i = Finals.find(final);
    if (i == std::string_view::npos || numbers(params_).empty())
        otherSequence();
    else
        letter(Letters[i]);
}

void KeyDecoder::sgrMouse(char final) {
    std::vector<int> p = numbers(std::string_view(params_).substr(1));
    // A malformed report is dropped: a mouse report never becomes a key.
    if (p.size() != 3 || p[0] < 0 || (final != 'M' && final != 'm')) return;
    mouseEvent(p[0], final == 'm', p[1], p[2]);
}

void KeyDecoder::legacyMouse() {
    // The legacy form adds 32 to each value to keep it printable; a first byte below 32 makes the
    // report invalid.
    auto value = [this](std::size_t i) { return static_cast<unsigned char>(params_[i]) - 32; };
    int button = value(0);
    if (button < 0) return;
    mouseEvent(button, (button & 3) == 3, value(1), value(2));
}

void KeyDecoder::mouseEvent(int button, bool release, int column, int row) {
    if (discarding_) return;
    if (button & (64 | 128)) return;  // the wheel and extra buttons: nothing the DOS mouse had
    // A new state builds on the newest one queued, not on the one last read, so a button pressed
    // but not yet read stays held.
    MouseReport s = mouseQueue_.empty() ? mouse_ : mouseQueue_.back();
    const MouseReport before = s;
    // The middle of the cell: column 10 gives 8 * 9 + 4 = 76. Columns outside the screen count as
    // its edge.
    s.x = 8 * (std::clamp(column, 1, VirtualConsole::Columns) - 1) + 4;
    s.y = 8 * (std::clamp(row, 1, VirtualConsole::Rows) - 1) + 4;
    // The low bits name the button: 0 left, 1 middle, 2 right. The motion bit 32 is ignored, so a
    // drag with code 32 keeps left held; the middle button changes nothing but the position.
    int which = button & 3;
    if (which == 3) {
        // A release that does not say which button, or a move with none held.
        s.left = s.right = false;
    } else if (which != 1) {
        bool& held = which == 0 ? s.left : s.right;
        held = !release;
    }
    // Each change of buttons gets an entry of its own, so a press and release between two reads
    // are both seen. Plain moves only update the newest state. A full queue loses its oldest
    // entry.
    if (!sameButtons(before, s)) {
        if (mouseQueue_.size() == MaxMouseStates) mouseQueue_.pop_front();
        mouseQueue_.push_back(s);
    } else if (mouseQueue_.empty()) {
        mouse_ = s;
    } else {
        mouseQueue_.back() = s;
    }
}

// Each call takes one queued state; with none waiting, the last one is repeated.
MouseReport KeyDecoder::nextMouseState() {
    if (!mouseQueue_.empty()) {
        mouse_ = mouseQueue_.front();
        mouseQueue_.pop_front();
    }
    return mouse_;
}

void KeyDecoder::resetMouse() {
    mouseQueue_.clear();
    mouse_.left = mouse_.right = false;
}

void KeyDecoder::setDiscarding(bool on) {
    // A release may have been dropped while discarding, so the buttons start as not held, or one
    // could seem stuck. The position and keys already queued stay.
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
    // The unsigned cast keeps bytes from 0x80 up from turning negative and being confused with the
    // -1 of an empty queue.
    auto b = static_cast<unsigned char>(keys_.front());
    keys_.pop_front();
    return b;
}

}  // namespace daxo
