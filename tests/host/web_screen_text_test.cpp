// The web page's text copy of the screen, which screen readers follow.
#include <gtest/gtest.h>

#include "host/console/virtual_console.h"
#include "host/web/screen_text.h"

namespace daxo {
namespace {

// Returns a row, counted from 1, without its line end, by stepping over row - 1 newlines. The text
// must have at least that many lines: when no newline is found, npos + 1 is 0 and the search
// starts again from the top.
std::string rowOf(const std::string& text, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(WebScreenText, EachCellAsTheCharacterItShows) {
    struct Case {
        const char* name;
        std::string bytes;  // written at row 3, column 5
        std::string row;
    };
    const Case cases[] = {
        {"ascii", "DAXO v1.23", "    DAXO v1.23"},
        {"half-width katakana", "\xb9\xc0", "    ｹﾀ"},
        {"double-byte", "\x82\xdb\x82\xb1", "    ぽこ"},
        {"ruled lines", "\x84\xa1\x84\x9f\x84\xa2", "    ┌─┐"},
        {"a byte that is no character", "a\x80z", "    a z"},
        {"trailing blanks dropped", "x   ", "    x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualConsole console;
        // Writing starts at column 5, so each expected row begins with four blanks.
        console.feed("\x1b[3;5H" + c.bytes);
        const std::string text = screenText(console);
        EXPECT_EQ(rowOf(text, 3), c.row);
        EXPECT_EQ(rowOf(text, 1), "");
    }
}

// Every row ends with a newline, the last one too, which makes 25. Writing b over the second half
// of あ blanks the first, so row 25 reads as a blank and then b.
TEST(WebScreenText, TwentyFiveLinesAndABrokenCharacterIsABlank) {
    VirtualConsole console;
    console.feed("\x1b[25;1H\x82\xa0");  // あ at the bottom-left
    console.feed("\x1b[25;2Hb");         // its second half overwritten
    const std::string text = screenText(console);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    EXPECT_EQ(rowOf(text, 25), " b");
}

}  // namespace
}  // namespace daxo
