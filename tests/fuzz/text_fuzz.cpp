// The text operations on any bytes and any capacity.
//
// The input chooses a capacity, a first text and then a run of operations on
// one buffer.  No operation reads outside the text, a buffer never holds more
// than its capacity (free room at the front included), and what the removals
// return is exactly what left the buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"

namespace daxo {
namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "text: %s\n", what);
    std::abort();
}

void require(bool ok, const char* what) {
    if (!ok) fail(what);
}

// Room at the front uses up capacity like text does: with a capacity of 10 and 3 bytes of front
// room, at most 7 bytes of text fit.
void checkBuffer(const TextBuffer& b) {
    require(b.size() + b.frontRoom() <= b.capacity(), "a buffer holds more than its capacity");
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// The size test comes first because the subtraction would wrap for a suffix longer than the text,
// and compare would throw.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Steps by whole characters, so the second byte of a double-byte character is not taken for a
// separator.
bool holdsSeparator(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i))
        if (isSeparator(charCode(s, i))) return true;
    return false;
}

// The round trip compares values, not texts, so the number may be written differently from the way
// it was read. A failed reading must leave the value at 0.
void checkNumber(const std::string& text) {
    NumberReading r = textToNumber(text);
    require(r.ok || r.value == 0, "a failed number reading gives a value");
    if (r.ok) {
        require(!text.empty(), "empty text read as a number");
        // Any number the reading gives is one numberToText writes and textToNumber reads back.
        NumberReading again = textToNumber(numberToText(r.value));
        require(again.ok && again.value == r.value, "a number does not read back");
    }
}

// ConsumeEnum draws from 0 to kMaxValue, so the values must stay contiguous and kMaxValue must
// name the last one, or later operations would not be drawn.
enum class Operation {
    Assign,
    Append,
    TakeToken,
    TakeHead,
    TakeTail,
    HeadOf,
    TailOf,
    DropTail,
    Pad,
    Number,
    kMaxValue = Number
};

}  // namespace
}  // namespace daxo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace daxo;
    FuzzedDataProvider in(data, size);
    TextBuffer buffer(in.ConsumeIntegralInRange<std::size_t>(0, 160));
    // The text can be longer than the largest capacity, so refused assignments are met from the
    // start.
    buffer = in.ConsumeRandomLengthString(200);
    checkBuffer(buffer);

    while (in.remaining_bytes() > 0) {
        // Text and front room are noted before the operation; together with the capacity they are
        // enough to predict the result.
        const std::string before = buffer.text();
        const std::size_t roomBefore = buffer.frontRoom();
        const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 140);
        switch (in.ConsumeEnum<Operation>()) {
            case Operation::Assign: {
                std::string s = in.ConsumeRandomLengthString(200);
                buffer = s;
                // An assignment is taken whole or refused whole, and it is measured against the
                // full capacity, whatever the front room was.
                require(buffer.text() == (s.size() <= buffer.capacity() ? s : before), "assignment");
                break;
            }
            case Operation::Append: {
                std::string s = in.ConsumeRandomLengthString(200);
                buffer += s;
                // Unlike assignment, appending cannot use the front room: with capacity 10, room 3
                // and 5 bytes of text, 2 more bytes fit, and 3 leave the buffer unchanged.
                const bool fits = before.size() + roomBefore + s.size() <= buffer.capacity();
                require(buffer.text() == (fits ? before + s : before), "append");
                break;
            }
            case Operation::TakeToken: {
                std::string token = takeToken(buffer);
                require(!holdsSeparator(token), "a token holds a separator");
                // The token must be the end of what was removed. If 8 bytes shrink to 3, the first
                // 5 have left and the token closes those 5.
                require(endsWith(before.substr(0, before.size() - buffer.size()), token),
                        "a token from elsewhere");
                require(endsWith(before, buffer.text()), "takeToken left other text");
                // The separator that ends a token stays at the front of the buffer.
                require(buffer.empty() || isSeparator(charCode(buffer.text(), 0)),
                        "takeToken stopped inside a token");
                break;
            }
            case Operation::TakeHead: {
                std::string head = takeHead(buffer, n);
                // n counts characters, not bytes. Joining the two parts again shows that nothing
                // was lost or changed, and an n beyond the text takes all of it.
                require(head + buffer.text() == before, "takeHead");
                require(charCount(head) == std::min(n, charCount(before)), "takeHead took the wrong count");
                break;
            }
            case Operation::TakeTail: {
                std::string tail = takeTail(buffer, n);
                require(buffer.text() + tail == before, "takeTail");
                require(charCount(tail) == std::min(n, charCount(before)), "takeTail took the wrong count");
                break;
            }
            case Operation::HeadOf: {
                std::string head = headOf(before, n);
                require(startsWith(before, head) && charCount(head) == std::min(n, charCount(before)),
                        "headOf");
                break;
            }
            case Operation::TailOf: {
                std::string tail = tailOf(before, n);
                require(endsWith(before, tail) && charCount(tail) == std::min(n, charCount(before)),
                        "tailOf");
                break;
            }
            case Operation::DropTail:
                dropTail(buffer, n);
                // Also holds when n drops everything, since the empty text begins any text.
                require(startsWith(before, buffer.text()), "dropTail");
                break;
            case Operation::Pad:
                padToCapacity(buffer);
                require(buffer.size() == buffer.capacity(), "padToCapacity missed the capacity");
                // Front room turns into real spaces: capacity 10, room 3 and "abcd" give 3 spaces,
                // the text and 3 more spaces. The subtraction cannot wrap, because checkBuffer has
                // passed on the buffer before this step.
                require(buffer.text() == std::string(roomBefore, ' ') + before +
                                             std::string(buffer.capacity() - roomBefore - before.size(), ' '),
                        "padToCapacity");
                break;
            case Operation::Number:
                checkNumber(in.ConsumeRandomLengthString(40));
                break;
        }
        checkBuffer(buffer);
        // Reading the buffer as a number after every operation also tries the texts that removals
        // and padding leave, besides the fresh ones of Operation::Number.
        checkNumber(buffer.text());
    }
    return 0;
}
