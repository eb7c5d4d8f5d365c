// Text buffers and the text operations the game's parsing and line building rest on.
//
// All text is Shift-JIS.  A character is one byte, or two when the first lies in
// 81h–9Fh or E0h–FFh; operations that count characters count such a pair as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/sjis.h"

namespace daxo {

// A text variable of fixed byte capacity.  An assignment or append that would
// not fit leaves the buffer entirely unchanged, and tells the overflow handler.  Removing characters from the
// front leaves free room there, which padToCapacity turns into spaces.
class TextBuffer {
public:
    explicit TextBuffer(std::size_t capacity) : capacity_(capacity) {}

    void assign(std::string_view s);
    void append(std::string_view s);
    TextBuffer(const TextBuffer&) = default;
    // Assigning one buffer to another copies the text, never the capacity.
    TextBuffer& operator=(const TextBuffer& other) {
        assign(other.text());
        return *this;
    }
    TextBuffer& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    TextBuffer& operator+=(std::string_view s) {
        append(s);
        return *this;
    }

    const std::string& text() const { return text_; }
    operator std::string_view() const { return text_; }
    std::size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }
    std::size_t capacity() const { return capacity_; }

    // Used by the removal operations below.
    void removeFront(std::size_t bytes);
    void removeBack(std::size_t bytes);
    void clear() {
        text_.clear();
        frontRoom_ = 0;
    }
    std::size_t frontRoom() const { return frontRoom_; }
    void fill(std::string s) {
        text_ = std::move(s);
        frontRoom_ = 0;
    }

private:
    std::string text_;
    std::size_t capacity_;
    std::size_t frontRoom_ = 0;
};

bool operator==(const TextBuffer& a, std::string_view b);

// Byte length of the character that starts at byte i of s (1 or 2).
std::size_t charLength(std::string_view s, std::size_t i);
// Number of characters in s.
std::size_t charCount(std::string_view s);
// The characters of s as codes: a double-byte character is first × 256 + second.
std::uint16_t charCode(std::string_view s, std::size_t i);

bool isSeparator(std::uint16_t code);

std::string numberToText(std::int32_t number);

struct NumberReading {
    std::int32_t value = 0;
    bool ok = false;
};
NumberReading textToNumber(std::string_view text);
// A decimal number of at most nine characters, from lo to hi, with nothing
// around it (no plus sign, no space, no full-width digit): stricter than
// textToNumber, for the options and files of our own.
std::optional<int> numberIn(std::string_view text, int lo, int hi);

struct DigitReading {
    int value = 0;
    bool ok = false;
};
DigitReading digitValue(std::uint16_t keyCode);

std::string takeToken(TextBuffer& buffer);
std::string takeHead(TextBuffer& buffer, std::size_t n);
std::string takeTail(TextBuffer& buffer, std::size_t n);
std::string headOf(std::string_view text, std::size_t n);
std::string tailOf(std::string_view text, std::size_t n);
void dropTail(TextBuffer& buffer, std::size_t n);
void padToCapacity(TextBuffer& buffer);

// Told of every assignment or append that did not fit (the buffer's capacity
// and the bytes it would have needed).  The program has none: each buffer is
// sized for what goes into it, so the tests make a call a failure.
using TextOverflowHandler = void (*)(std::size_t capacity, std::size_t needed);
void onTextOverflow(TextOverflowHandler handler);

// The command tail, 128 bytes as DOS hands it over.
extern TextBuffer commandLine;

// The command tail as DOS hands it over: the first character is dropped when it is a space.
void setCommandTail(std::string_view tail);

}  // namespace daxo
