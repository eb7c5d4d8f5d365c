#include "host/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/console/unicode_text.h"

namespace daxo {
namespace {

constexpr std::string_view Cleared = "\x1b[0m\x1b[r\x1b[H\x1b[2J";

std::vector<std::string> noticeLines(int columns, int rows) {
    std::string notice = sizeNotice(columns, rows);
    EXPECT_EQ(notice.substr(0, Cleared.size()), Cleared);
    std::vector<std::string> lines;
    std::size_t at = Cleared.size();
    for (std::size_t end; (end = notice.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(notice.substr(at, end - at));
    lines.push_back(notice.substr(at));
    return lines;
}

// Columns of a line of the notice: its characters are ASCII or wide.
int widthOf(const std::string& line) {
    int width = 0;
    Utf8Decoder d;
    for (char ch : line) {
        char32_t u = d.feed(static_cast<unsigned char>(ch));
        if (u != Utf8Decoder::NoCharacter) width += u < 0x80 ? 1 : 2;
    }
    return width;
}

std::string withoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

// From 10 columns on every word fits: the lines, joined again (the English
// with a space between them; the Japanese, which breaks at spaces too, is
// compared without its spaces), are the two sentences whole.
TEST(SizeNotice, BreaksBetweenWordsAndFitsTheWidth) {
    for (int columns : {79, 60, 41, 30, 17, 10}) {
        SCOPED_TRACE(columns);
        std::string japanese, english;
        for (const std::string& line : noticeLines(columns, 7)) {
            EXPECT_LE(widthOf(line), columns) << line;
            EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << "[" << line << "]";
            if (!english.empty() || line.rfind("DAXO needs", 0) == 0)
                english += (english.empty() ? "" : " ") + line;
            else
                japanese += line;
        }
        const std::string size = std::to_string(columns) + " x 7";
        EXPECT_EQ(withoutSpaces(japanese),
                  withoutSpaces("DAXO は 80 x 25 以上の端末で動きます。端末を広げてください（いまは " + size +
                                "）。"));
        EXPECT_EQ(english,
                  "DAXO needs a terminal of at least 80 x 25; please enlarge this one (now " + size + ").");
    }
}

TEST(SizeNotice, CutsAWordOnlyWhenItIsWiderThanTheTerminal) {
    for (int columns : {1, 2, 5}) {
        SCOPED_TRACE(columns);
        for (const std::string& line : noticeLines(columns, 3))
            EXPECT_LE(widthOf(line), std::max(columns, 2));
    }
    EXPECT_EQ(noticeLines(80, 3).size(), 2u) << "one line each where both fit";
}

}  // namespace
}  // namespace daxo
