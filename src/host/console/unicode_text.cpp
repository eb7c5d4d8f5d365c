/*
 * Converts text both ways between UTF-8 and Shift-JIS. Utf8Decoder gathers bytes into characters,
 * which sjisFromUnicode turns into codes; the other way, sjisToUtf8 looks double-byte codes up in
 * an index by code and writes the result with appendUtf8. That index is built from SjisTable on
 * the first lookup and kept.
 */
#include "host/console/unicode_text.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/sjis.h"

namespace daxo {

char32_t Utf8Decoder::feed(unsigned char b) {
    if (needed_ > 0) {
        if ((b & 0xC0) == 0x80) {
            code_ = code_ << 6 | (b & 0x3F);
            if (--needed_ > 0) return NoCharacter;
            // Checked only once the sequence is complete: E0 80 80 decodes to 0, below the 0x800 a
            // three-byte form must reach, and is dropped as overlong.
            bool valid = code_ >= least_ && code_ <= 0x10FFFF && (code_ < 0xD800 || code_ > 0xDFFF);
            return valid ? code_ : NoCharacter;
        }
        // The unfinished character is given up, and the byte goes on to the tests below as a
        // possible first byte.
        needed_ = 0;
    }
    if (b < 0x80) return b;
    // C0, C1 and F5–FF never start a character; a stray continuation byte is dropped.
    if (b >= 0xC2 && b <= 0xDF)
        start(b & 0x1F, 0x80, 1);
    else if (b >= 0xE0 && b <= 0xEF)
        start(b & 0x0F, 0x800, 2);
    else if (b >= 0xF0 && b <= 0xF4)
        start(b & 0x07, 0x10000, 3);
    return NoCharacter;
}

// least is the smallest code that needs a sequence of this length; needed counts the continuation
// bytes still to come.
void Utf8Decoder::start(char32_t bits, char32_t least, int needed) {
    code_ = bits;
    least_ = least;
    needed_ = needed;
}

// The first byte carries the length and the top bits, each later byte six more: U+3042 becomes E3
// 81 82.
void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

namespace {

// Double-byte codes have a lead byte in 81 … 9F or E0 … FC.
constexpr int LeadSlots = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

// Closes the gap between the two lead ranges: 9F gives slot 30 and E0 gives slot 31. A single-byte
// code has lead 0 and gets -1.
int leadSlot(unsigned lead) {
    if (lead >= 0x81 && lead <= 0x9F) return static_cast<int>(lead - 0x81);
    if (lead >= 0xE0 && lead <= 0xFC) return static_cast<int>(lead - 0xE0) + (0x9F - 0x81 + 1);
    return -1;
}

}  // namespace

char32_t unicodeOfSjis(std::uint16_t code) {
    // The table is ordered by character; this is the same table indexed by
    // code, holding each code's display form.
    static const std::vector<char32_t> byCode = [] {
        std::vector<char32_t> v(LeadSlots * 256, 0);
        for (const SjisEntry& e : SjisTable) {
            const int slot = leadSlot(e.code >> 8);
            if (e.kind == 0 || slot < 0) continue;
            char32_t& u = v[static_cast<std::size_t>(slot * 256 + (e.code & 0xFF))];
            if (u == 0 || e.unicode < u) u = e.unicode;  // of a code listed twice, the first character
        }
        return v;
    }();
    const int slot = leadSlot(code >> 8);
    return slot < 0 ? 0 : byCode[static_cast<std::size_t>(slot * 256 + (code & 0xFF))];
}

std::string utf8ToSjis(std::string_view utf8) {
    std::string out;
    Utf8Decoder decoder;
    for (char ch : utf8) {
        char32_t u = decoder.feed(static_cast<unsigned char>(ch));
        if (u == Utf8Decoder::NoCharacter) continue;
        int code = sjisFromUnicode(u);
        if (code < 0) continue;
        // A code above FF is two bytes, lead first; a smaller one is its low byte alone.
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += static_cast<char>(code & 0xFF);
    }
    return out;
}

std::string sjisToUtf8(std::string_view sjis) {
    std::string out;
    for (std::size_t i = 0; i < sjis.size(); ++i) {
        auto b = static_cast<unsigned char>(sjis[i]);
        // A lead byte that ends the text has no partner to read and comes out as "?" below.
        if (isSjisLeadByte(b) && i + 1 < sjis.size()) {
            char32_t u =
                unicodeOfSjis(static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(sjis[++i])));
            appendUtf8(out, u ? u : U'?');
        } else if (b >= 0xA1 && b <= 0xDF) {
            // Half-width katakana lie in the same order in both codes: B1 becomes U+FF71.
            appendUtf8(out, 0xFF61 + (b - 0xA1));
        } else {
            appendUtf8(out, b < 0x80 ? b : U'?');
        }
    }
    return out;
}

}  // namespace daxo
