// A word on a command's line that the command does not take.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>

namespace daxo {

// Thrown by a command's option parser; the message names the command, the
// word and what the command takes instead.
struct BadOption {
    std::string message;
};

// The request parse makes of args, or nothing once the BadOption it threw is
// said on standard error.
template <class Parse>
auto parseOptions(Parse parse, std::span<char* const> args) -> std::optional<decltype(parse(args))> {
    try {
        return parse(args);
    } catch (const BadOption& e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return std::nullopt;
    }
}

}  // namespace daxo
