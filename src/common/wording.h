// The texts of the commands in the reader's language: each English text is
// looked up by the one who shows it (the commands, through their message
// catalogue); the game side only passes them through a Wording.  Headers only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace daxo {

// Marks a text for the catalogue where it is written; it is looked up where used.
#define N_(text) text

struct Wording {
    const char* (*tr)(const char* english) = [](const char* english) { return english; };
    // The text for n of something, "%s game" or "%s games" in English.
    const char* (*trn)(const char* one, const char* many, unsigned long n) =
        [](const char* one, const char* many, unsigned long n) { return n == 1 ? one : many; };
};

// pattern with each %s replaced by the next of values in turn (%% is %).
inline std::string say(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            if (next != values.end()) out += *next++;
            ++i;
        } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The columns text takes in a terminal: a character of the full-width
// ranges (CJK, kana, full-width forms) two, every other one.
inline std::size_t columnsOf(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                          (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                          (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                          (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
        columns += wide ? 2 : 1;
        i += length;
    }
    return columns;
}

}  // namespace daxo
