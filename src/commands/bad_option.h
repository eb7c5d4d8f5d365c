// A word on a command's line that the command does not take.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace daxo {

// Thrown by a command's option parser; the message names the command, the
// word and what the command takes instead.
struct BadOption {
    std::string message;
};

// A message for standard error with the words of the command line in it: the
// control characters a terminal would obey (C0, DEL, C1) and bytes that are
// not UTF-8 are shown as \xNN instead.
inline std::string printable(std::string_view text) {
    std::string shown;
    auto escape = [&](unsigned char c) {
        constexpr char Hex[] = "0123456789abcdef";
        shown += "\\x";
        shown += Hex[c >> 4];
        shown += Hex[c & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80                ? 1
                                   : c >= 0xc2 && c < 0xe0 ? 2
                                   : c >= 0xe0 && c < 0xf0 ? 3
                                   : c >= 0xf0 && c < 0xf5 ? 4
                                                           : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        const bool control =
            c < 0x20 || c == 0x7f || (c == 0xc2 && whole && static_cast<unsigned char>(text[i + 1]) < 0xa0);
        if (!whole || control) {
            for (std::size_t k = 0; k < (whole ? length : 1); ++k)
                escape(static_cast<unsigned char>(text[i + k]));
            i += whole ? length : 1;
        } else {
            shown.append(text.substr(i, length));
            i += length;
        }
    }
    return shown;
}

// The request parse makes of args, or nothing once the BadOption it threw is
// said on standard error.
template <class Parse>
auto parseOptions(Parse parse, std::span<char* const> args) -> std::optional<decltype(parse(args))> {
    try {
        return parse(args);
    } catch (const BadOption& e) {
        std::fprintf(stderr, "%s\n", printable(e.message).c_str());
        return std::nullopt;
    }
}

}  // namespace daxo
