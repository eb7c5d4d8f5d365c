// Shift-JIS: the character set of every text the game prints, reads or writes.
//
// Texts are written in the source as they read on screen, in UTF-8, and turned
// into Shift-JIS bytes while compiling: "ゴール"_sj is a std::string_view of the
// Shift-JIS bytes.  A character with no Shift-JIS code is a compile error.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace daxo {

struct SjisEntry {
    char32_t unicode;
    std::uint16_t code;
    std::uint8_t kind;  // 1 the code's own form, 0 another form typed as it, 2 a duplicate code
};

inline constexpr SjisEntry SjisTable[] = {
#include "sjis_table.inc"
};

constexpr bool isSjisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// The Shift-JIS code of a character: a byte below 256 for ASCII and half-width
// katakana, lead byte × 256 + trail byte for the rest; -1 when there is none.
constexpr int sjisFromUnicode(char32_t u) {
    if (u < 0x80) return static_cast<int>(u);
    if (u >= 0xFF61 && u <= 0xFF9F) return static_cast<int>(u - 0xFF61 + 0xA1);
    const auto* end = std::end(SjisTable);
    const auto* it = std::lower_bound(std::begin(SjisTable), end, u,
                                      [](const SjisEntry& e, char32_t v) { return e.unicode < v; });
    if (it == end || it->unicode != u) return -1;
    return it->code;
}

namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, bytes); }
};

template <std::size_t N>
struct SjisBytes {
    char bytes[N]{};
    std::size_t size = 0;
};

void characterWithoutShiftJisCode();  // never defined: reached only in a failed conversion

template <std::size_t N>
consteval SjisBytes<N> toSjis(const Utf8Literal<N>& in) {
    SjisBytes<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {  // the last byte is the terminating NUL
        auto b = static_cast<unsigned char>(in.bytes[i]);
        char32_t u = 0;
        int extra = 0;
        if (b < 0x80) {
            u = b;
        } else if ((b & 0xE0) == 0xC0) {
            u = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            u = b & 0x0F;
            extra = 2;
        } else {
            u = b & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra; ++k, ++i) u = (u << 6) | (static_cast<unsigned char>(in.bytes[i]) & 0x3F);
        int code = sjisFromUnicode(u);
        if (code < 0) characterWithoutShiftJisCode();
        if (code > 0xFF) out.bytes[out.size++] = static_cast<char>(code >> 8);
        out.bytes[out.size++] = static_cast<char>(code & 0xFF);
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto sjisOf = toSjis(S);

}  // namespace detail

namespace literals {
template <detail::Utf8Literal S>
constexpr std::string_view operator""_sj() {
    return {detail::sjisOf<S>.bytes, detail::sjisOf<S>.size};
}
}  // namespace literals

using namespace literals;

}  // namespace daxo
