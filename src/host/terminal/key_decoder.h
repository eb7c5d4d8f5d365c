// The bytes a terminal sends, turned into what a DOS console would deliver:
// Shift-JIS key bytes, the cursor and function keys as ESC and a letter, and
// the mouse as a queue of button states.
//
// Pure: the time is passed in, so that a lone ESC (told from the start of a
// sequence only by the pause after it) can be tested without a clock.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "host/console/dos_keys.h"
#include "host/console/mouse_queue.h"
#include "host/console/unicode_text.h"
#include "platform/host.h"

namespace daxo {

struct CursorReport {
    int row = 0, column = 0;
};

class KeyDecoder {
public:
    // As terminals do: an ESC with nothing after it for this long is the ESC key.
    static constexpr long long EscapeTimeoutMs = 25;

    void feed(std::string_view bytes, long long nowMs);
    // Ends a lone ESC, or a sequence the terminal never finished, once the timeout has passed.
    void tick(long long nowMs);

    // An ESC or an unfinished sequence waits for what follows it.
    bool holdingSequence() const { return state_ != State::Ground; }

    // The next key byte, or -1.
    int nextKeyByte();
    bool hasKeyBytes() const { return !keys_.empty(); }

    // The oldest mouse state the game has not seen yet, else the present one:
    // a press and its release that both arrive between two reads are seen as both.
    MouseReport nextMouseState() { return mouse_.next(); }
    MouseReport presentMouseState() const { return mouse_.present(); }
    bool hasMouseStates() const { return mouse_.pending(); }
    // Reporting starts or stops: nothing is held, nothing is queued.
    void resetMouse() { mouse_.release(); }
    // While on, the bytes fed are decoded and dropped: no key, no mouse state
    // (nothing is held once it ends).  Keys decoded before it stay.
    void setDiscarding(bool on);

    // A position request was sent: the first report "ESC [ row ; column R"
    // on that row, in those columns, is its answer, however late it comes, and
    // never the key F3 (with Shift or Alt) that terminals send the same way.
    void expectCursorReport(int row, int firstColumn, int lastColumn) {
        expected_ = ExpectedReport{row, firstColumn, lastColumn};
    }
    std::optional<CursorReport> takeCursorReport();

private:
    enum class State { Ground, Escape, Csi, Ss3, LinuxFunction, LegacyMouse };

    void byte(unsigned char b, long long nowMs);
    void character(char32_t u);
    void escapeByte(unsigned char b, long long nowMs);
    void sequenceByte(unsigned char b, long long nowMs);
    void csi(char final);
    void ss3(char final);
    void sgrMouse(char final);
    void legacyMouse();
    void mouseEvent(int button, bool release, int column, int row);
    void pushKeys(std::string_view bytes);
    void otherSequence() { pushKeys(OtherKeyBytes); }
    void key(DosKey k);
    void tildeKey(int n);

    State state_ = State::Ground;
    long long lastByteMs_ = 0;
    bool metaEscape_ = false;  // an ESC before the sequence (Alt with a key)
    std::string params_;
    bool paramsOverflow_ = false;
    Utf8Decoder utf8_;
    bool dropCharacter_ = false;  // the character after ESC was Alt with that key
    std::deque<char> keys_;
    bool discarding_ = false;

    MouseQueue mouse_;
    struct ExpectedReport {
        int row, firstColumn, lastColumn;
    };
    std::optional<ExpectedReport> expected_;
    std::optional<CursorReport> cursorReport_;
};

}  // namespace daxo
