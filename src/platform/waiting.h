// How the program's polling loops wait.
//
// Each look at the keyboard, a mouse button or the clock that finds nothing
// new is reported here, with the place in the program it is made from, and
// anything new (a key, a changed mouse, a new second, output, a unit wait) is
// news.  A loop has come full circle when a place it has already looked from
// since the news finds nothing new again: the host may then sleep until
// something the loop has looked at since the news can change.  The kind of a
// look alone does not tell a loop's circle: the answer input looks at the
// mouse twice (the right button, then the left) before the keys, and a wait
// taken at the second look would not wake for the keys.  Before a full circle
// a look only takes in pending input: the sheet maker looks for ESC once
// between lines of output, and that is no wait.
#pragma once

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

namespace daxo::waiting {

enum class Looked : std::uint8_t { Keys, Clock, Mouse };

// The place in the program a look is made from: as a default argument,
// here() is where the call of the look stands (the web page's compiler has
// the builtins of std::source_location but not the header).
struct LookPlace {
    const char* file = nullptr;
    std::uint_least32_t line = 0, column = 0;
    bool operator==(const LookPlace&) const = default;
#if defined(__cpp_lib_source_location)
    static constexpr LookPlace here(std::source_location s = std::source_location::current()) {
        return {s.file_name(), s.line(), s.column()};
    }
#else
    static constexpr LookPlace here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                    unsigned column = __builtin_COLUMN()) {
        return {file, line, column};
    }
#endif
};

void news();
void nothingNew(Looked what, const LookPlace& where);

}  // namespace daxo::waiting
