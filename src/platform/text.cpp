/*
 * Stores text in buffers of limited byte size and reads Shift-JIS characters, numbers and tokens
 * out of it. Sizes and capacities count bytes, while the head and tail functions count characters,
 * stepping by charLength so that a two-byte character is not split. The take functions copy a
 * piece out first and then remove its bytes from the buffer.
 */
#include "platform/text.h"

#include <charconv>

namespace daxo {

TextBuffer commandLine{128};

namespace {
TextOverflowHandler overflowHandler = nullptr;

// When the text does not fit, the handler, if one is set, is told first; if it returns, the caller
// leaves its buffer unchanged and does not cut the text short.
bool fits(std::size_t capacity, std::size_t needed) {
    if (needed <= capacity) return true;
    if (overflowHandler) overflowHandler(capacity, needed);
    return false;
}
}  // namespace

void onTextOverflow(TextOverflowHandler handler) { overflowHandler = handler; }

void TextBuffer::assign(std::string_view s) {
    if (!fits(capacity_, s.size())) return;
    text_.assign(s);
    frontRoom_ = 0;
}

// Bytes removed from the front still count as used. With capacity 10, a full buffer that loses 3
// bytes in front holds 7 but has no room to append until assign sets frontRoom_ to 0.
void TextBuffer::append(std::string_view s) {
    if (!fits(capacity_, text_.size() + frontRoom_ + s.size())) return;
    text_.append(s);
}

void TextBuffer::removeFront(std::size_t bytes) {
    bytes = std::min(bytes, text_.size());
    text_.erase(0, bytes);
    frontRoom_ += bytes;
}

// Counts bytes, so the caller must pass the length of whole characters, as takeTail does.
void TextBuffer::removeBack(std::size_t bytes) {
    bytes = std::min(bytes, text_.size());
    text_.resize(text_.size() - bytes);
}

bool operator==(const TextBuffer& a, std::string_view b) { return std::string_view(a.text()) == b; }

// i must be inside s and at the start of a character. A lead byte with nothing after it counts as
// one byte, so a walk ends exactly at the end of the text.
std::size_t charLength(std::string_view s, std::size_t i) {
    if (isSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) return 2;
    return 1;
}

std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += charLength(s, i)) ++n;
    return n;
}

std::uint16_t charCode(std::string_view s, std::size_t i) {
    auto first = static_cast<unsigned char>(s[i]);
    if (charLength(s, i) == 2)
        return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(s[i + 1]));
    return first;
}

// Control codes, the space and the comma separate, and so do their Shift-JIS forms: the half-width
// ideographic comma, the full-width space and both full-width commas.
bool isSeparator(std::uint16_t code) {
    return code <= 0x20 || code == ',' || code == 0xA4 || code == 0x8140 || code == 0x8141 || code == 0x8143;
}

std::string numberToText(std::int32_t number) { return std::to_string(number); }

// Kept as the original had it: docs/faithful.md, "Number reading wraps".
NumberReading textToNumber(std::string_view text) {
    if (text.empty()) return {};
    bool negative = false;
    std::size_t i = 0;
    std::uint16_t first = charCode(text, 0);
    // Either width of minus is taken, but a minus alone is no number.
    if (first == '-' || first == 0x817C) {
        negative = true;
        i = charLength(text, 0);
        if (i == text.size()) return {};
    }
    // For example, 4294967295 reads as -1.
    std::uint32_t value = 0;  // 32-bit arithmetic that wraps, as the original's did
    for (; i < text.size(); i += charLength(text, i)) {
        DigitReading d = digitValue(charCode(text, i));
        if (!d.ok) return {};
        value = value * 10u + static_cast<std::uint32_t>(d.value);
    }
    if (negative) value = 0u - value;
    return {static_cast<std::int32_t>(value), true};
}

// Stricter than textToNumber: ASCII digits with an optional minus, nothing left over, and the
// value within lo to hi inclusive. At most 9 bytes are taken, so 999999999 is the largest value
// and cannot overflow a 32-bit int.
std::optional<int> numberIn(std::string_view text, int lo, int hi) {
    int value = 0;
    if (text.empty() || text.size() > 9) return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

DigitReading digitValue(std::uint16_t keyCode) {
    if (keyCode >= '0' && keyCode <= '9') return {keyCode - '0', true};
    if (keyCode >= 0x824F && keyCode <= 0x8258) return {keyCode - 0x824F, true};
    return {};
}

std::string takeToken(TextBuffer& buffer) {
    std::string_view s = buffer.text();
    std::size_t start = 0;
    while (start < s.size() && isSeparator(charCode(s, start))) start += charLength(s, start);
    std::size_t end = start;
    while (end < s.size() && !isSeparator(charCode(s, end))) end += charLength(s, end);
    std::string token(s.substr(start, end - start));
    // The separator that ended the token stays for the next call to skip: " 12, 7" gives "12" and
    // leaves ", 7". A buffer of separators alone gives an empty token and ends up empty.
    buffer.removeFront(end);
    return token;
}

namespace {
// Byte offset of the first n characters of s (all of s when it has fewer).
std::size_t bytesOfHead(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    for (; i < s.size() && n > 0; --n) i += charLength(s, i);
    return i;
}
}  // namespace

std::string takeHead(TextBuffer& buffer, std::size_t n) {
    std::string head = headOf(buffer.text(), n);
    buffer.removeFront(head.size());
    return head;
}

std::string takeTail(TextBuffer& buffer, std::size_t n) {
    std::string tail = tailOf(buffer.text(), n);
    buffer.removeBack(tail.size());
    return tail;
}

std::string headOf(std::string_view text, std::size_t n) {
    return std::string(text.substr(0, bytesOfHead(text, n)));
}

std::string tailOf(std::string_view text, std::size_t n) {
    std::size_t count = charCount(text);
    // Also keeps count - n below from wrapping round when more characters are asked for than there
    // are.
    if (n >= count) return std::string(text);
    return std::string(text.substr(bytesOfHead(text, count - n)));
}

void dropTail(TextBuffer& buffer, std::size_t n) { takeTail(buffer, n); }

// Bytes taken from the front come back as spaces, so the remaining text keeps its column: capacity
// 10, 3 bytes removed and "abcd" left give 3 spaces, "abcd" and 3 spaces.
void padToCapacity(TextBuffer& buffer) {
    std::string padded(buffer.frontRoom(), ' ');
    padded += buffer.text();
    if (padded.size() < buffer.capacity()) padded.append(buffer.capacity() - padded.size(), ' ');
    buffer.fill(std::move(padded));
}

void setCommandTail(std::string_view tail) {
    // Only one leading space is dropped; further ones stay part of the tail.
    if (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    if (tail.size() > commandLine.capacity()) tail = tail.substr(0, commandLine.capacity());
    commandLine = tail;
}

}  // namespace daxo
