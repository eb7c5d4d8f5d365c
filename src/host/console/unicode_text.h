// Between the game's Shift-JIS and the UTF-8 of today's terminals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace daxo {

// Decodes UTF-8 one byte at a time.  A malformed sequence (a stray
// continuation byte, an overlong form, a surrogate, a code past U+10FFFF) is
// dropped whole; a byte that cuts a sequence short starts afresh.
class Utf8Decoder {
public:
    static constexpr char32_t NoCharacter = 0xFFFFFFFF;

    // The character this byte completes, or NoCharacter.
    char32_t feed(unsigned char byte);
    bool midCharacter() const { return needed_ > 0; }
    void reset() { needed_ = 0; }

private:
    void start(char32_t bits, char32_t least, int needed);

    char32_t code_ = 0;
    char32_t least_ = 0;
    int needed_ = 0;
};

void appendUtf8(std::string& out, char32_t u);

// The character a double-byte Shift-JIS code is shown as, or 0 when the code has none.
char32_t unicodeOfSjis(std::uint16_t code);

// UTF-8 text as Shift-JIS bytes; characters without a code and malformed bytes are dropped.
std::string utf8ToSjis(std::string_view utf8);
// Shift-JIS text as UTF-8; a code without a character becomes "?".
std::string sjisToUtf8(std::string_view sjis);

}  // namespace daxo
