/*
 * Builds the message shown when the terminal is too small, as one string of bytes that clears the
 * screen and writes each paragraph wrapped to the given width. sizeNotice() has linesOf() lay out
 * a paragraph from the pieces wordsOf() cuts at the break marks. The row count appears only in the
 * text; it does not limit the number of lines.
 */
#include "host/terminal/size_notice.h"

#include <string_view>
#include <vector>

namespace daxo {

namespace {

// A line may break at a space (which then goes) and at "|" (Japanese runs
// its words together); "~" is a space that never breaks.  "@" is the size.
constexpr std::string_view Paragraphs[] = {
    "DAXO は 80~x~25 以上の|端末で|動きます。|端末を|広げて|ください|（いまは @）。",
    "DAXO needs a terminal of at least 80~x~25; please enlarge this one (now @).",
};

// The width is in terminal columns, not bytes: a Japanese character is three bytes of text but two
// columns.
struct Word {
    std::string text;
    int width = 0;
    bool spaceAfter = false;
};

// Judged by the first byte alone, so callers must stand at the start of a character of valid
// UTF-8.
int utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Every character of the notice is ASCII or a wide Japanese one.
int widthOf(std::string_view character) { return character.size() == 1 ? 1 : 2; }

std::vector<Word> wordsOf(std::string_view paragraph, const std::string& size) {
    std::vector<Word> words(1);
    for (std::size_t i = 0; i < paragraph.size();) {
        const char ch = paragraph[i];
        if (ch == ' ' || ch == '|') {
            words.back().spaceAfter = ch == ' ';
            words.emplace_back();
            ++i;
        } else if (ch == '@') {
            // The spaces inside the size are added as text, not as break marks, so "70 x 20" stays
            // on one line if it fits.
            words.back().text += size;
            words.back().width += static_cast<int>(size.size());
            ++i;
        } else {
            const std::size_t n = utf8Length(static_cast<unsigned char>(ch));
            std::string_view character = paragraph.substr(i, n);
            words.back().text += ch == '~' ? std::string_view(" ") : character;
            words.back().width += widthOf(character);
            i += n;
        }
    }
    return words;
}

// A word wider than the terminal is cut where it must be.
void appendCut(std::vector<std::string>& lines, int& used, const Word& word, int columns) {
    for (std::size_t i = 0; i < word.text.size();) {
        const std::size_t n = utf8Length(static_cast<unsigned char>(word.text[i]));
        const int w = widthOf(std::string_view(word.text).substr(i, n));
        // A line takes at least one character, even a wide one in a single column; this avoids
        // empty lines.
        if (used > 0 && used + w > columns) {
            lines.emplace_back();
            used = 0;
        }
        lines.back() += word.text.substr(i, n);
        used += w;
        i += n;
    }
}

std::vector<std::string> linesOf(std::string_view paragraph, const std::string& size, int columns) {
    std::vector<std::string> lines(1);
    int used = 0;
    bool spaceBefore = false;
    for (const Word& word : wordsOf(paragraph, size)) {
        const int gap = used > 0 && spaceBefore ? 1 : 0;
        // With 10 columns and 4 used, a word of 5 after a space just fits; one of 6 starts a new
        // line and the space is dropped.
        if (used > 0 && used + gap + word.width > columns) {
            lines.emplace_back();
            used = 0;
        } else if (gap) {
            lines.back() += ' ';
            used += gap;
        }
        if (word.width > columns) {
            appendCut(lines, used, word, columns);
        } else {
            lines.back() += word.text;
            used += word.width;
        }
        spaceBefore = word.spaceAfter;
    }
    return lines;
}

}  // namespace

std::string sizeNotice(int columns, int rows) {
    const std::string size = std::to_string(columns) + " x " + std::to_string(rows);
    // Attributes are reset before the clear, which may fill with the current background. The
    // scrolling region is lifted so that the notice can use every row.
    std::string out = "\x1b[0m\x1b[r\x1b[H\x1b[2J";
    bool first = true;
    for (std::string_view paragraph : Paragraphs) {
        for (const std::string& line : linesOf(paragraph, size, columns < 1 ? 1 : columns)) {
            // Breaks go between lines only: one after the last could scroll a full terminal.
            if (!first) out += "\r\n";
            out += line;
            first = false;
        }
    }
    return out;
}

}  // namespace daxo
