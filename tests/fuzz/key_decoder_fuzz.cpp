// Any bytes from the terminal, arriving in any pieces and pauses: the game
// gets whole keys and mouse positions on the screen.
//
// The input is a run of steps: a pause, a piece of terminal bytes, and what
// the host does next (read keys, read the mouse, wait for a cursor report,
// restart mouse reporting).  Besides, the same bytes fed at once and one by one,
// with no pause, must give the same keys.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/sjis.h"
#include "host/console/virtual_console.h"
#include "host/terminal/key_decoder.h"

namespace daxo {
namespace {

[[noreturn]] void fail(const char* what, long value) {
    std::fprintf(stderr, "key decoder: %s (%ld)\n", what, value);
    std::abort();
}

// The key bytes the game would read; a double-byte character never arrives halved.
class KeyStream {
public:
    void drain(KeyDecoder& decoder, int most) {
        for (int b; most-- > 0 && (b = decoder.nextKeyByte()) >= 0;) {
            if (b > 0xFF) fail("a key byte above 255", b);
            if (expectTrail_ && (b < 0x40 || b == 0x7F || b > 0xFC))
                fail("a lead byte without its second byte", b);
            expectTrail_ = !expectTrail_ && isSjisLeadByte(static_cast<unsigned char>(b));
            bytes_ += static_cast<char>(b);
        }
    }
    // Everything was read: no character may be waiting for its second byte.
    void finish(KeyDecoder& decoder) {
        drain(decoder, 1 << 20);
        if (expectTrail_) fail("the keys end in a lead byte", 0);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    bool expectTrail_ = false;
};

void checkMouse(const MouseReport& m) {
    // 8 units per cell, the centre of a cell on the 80 × 25 screen.
    if (m.x < 4 || m.x > 8 * VirtualConsole::Columns - 4 || m.x % 8 != 4) fail("mouse x off the screen", m.x);
    if (m.y < 8 || m.y > 16 * VirtualConsole::Rows - 8 || m.y % 16 != 8) fail("mouse y off the screen", m.y);
}

bool neverMoved(const MouseReport& m) { return m.x == 0 && m.y == 0 && !m.left && !m.right; }

}  // namespace
}  // namespace daxo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace daxo;
    FuzzedDataProvider in(data, size);
    KeyDecoder decoder;
    KeyStream keys;
    std::string all;
    long long now = 0;
    while (in.remaining_bytes() > 0) {
        now += in.ConsumeIntegralInRange<int>(0, 2 * KeyDecoder::EscapeTimeoutMs);
        decoder.tick(now);
        std::string piece = in.ConsumeRandomLengthString(24);
        all += piece;
        decoder.feed(piece, now);
        switch (in.ConsumeIntegralInRange<int>(0, 4)) {
            case 0:
                keys.drain(decoder, in.ConsumeIntegralInRange<int>(1, 8));
                break;
            case 1: {
                MouseReport m = decoder.nextMouseState();
                if (!neverMoved(m)) checkMouse(m);
                break;
            }
            case 2:
                decoder.expectCursorReport(in.ConsumeIntegralInRange<int>(1, 25),
                                           in.ConsumeIntegralInRange<int>(1, 80),
                                           in.ConsumeIntegralInRange<int>(1, 80));
                break;
            case 3:
                decoder.resetMouse();
                break;
            default:
                break;
        }
        if (auto report = decoder.takeCursorReport()) {
            if (report->row < 1 || report->column < 1) fail("a cursor report off the screen", report->row);
        }
    }
    decoder.tick(now + KeyDecoder::EscapeTimeoutMs);
    if (decoder.holdingSequence()) fail("still holding a sequence after the escape timeout", 0);
    keys.finish(decoder);

    KeyDecoder atOnce, byteByByte;
    atOnce.feed(all, 0);
    for (char ch : all) byteByByte.feed(std::string_view(&ch, 1), 0);
    KeyStream a, b;
    a.finish(atOnce);
    b.finish(byteByByte);
    if (a.bytes() != b.bytes())
        fail("fed at once and byte by byte, different keys", static_cast<long>(all.size()));
    return 0;
}
