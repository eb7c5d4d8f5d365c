/*
 * Feeds Shift-JIS text, control codes and escape sequences to a VirtualConsole and checks the grid
 * of 25 rows by 80 columns that results. Each test or table case starts with a fresh console, so
 * the cursor begins at row 1, column 1 and no attributes carry over. The bytes go in through
 * feed(), and the outcome is read back as text, cell parts, attributes, cursor position and event
 * counts. Rows and columns count from 1 throughout.
 */
#include "host/console/virtual_console.h"

#include <gtest/gtest.h>

#include <string>

namespace daxo {
namespace {

// あ in Shift-JIS.
constexpr std::string_view Wide = "\x82\xa0";

// A wide character is a Lead cell followed by a Trail cell on the same row. Columns 79 and 80 just
// hold one; from column 80 it has to move down whole.
TEST(VirtualConsole, ADoubleByteCharacterTakesTwoCellsAndNeverStraddlesALine) {
    VirtualConsole console;
    console.feed("\x1b[3;79H");
    console.feed(Wide);
    EXPECT_EQ(console.text(3, 79, 2), Wide);
    EXPECT_EQ(console.cell(3, 79).part, CellPart::Lead);
    EXPECT_EQ(console.cell(3, 80).part, CellPart::Trail);

    console.feed("\x1b[4;80H");
    console.feed(Wide);  // at the last column: a space there, the character on the next line
    EXPECT_EQ(console.text(4, 80, 1), " ");
    EXPECT_EQ(console.text(5, 1, 2), Wide);
    // The character filled columns 1 and 2 of row 5, so the cursor stands at column 3.
    EXPECT_EQ(console.cursorRow(), 5);
    EXPECT_EQ(console.cursorColumn(), 3);
}

// Overwriting either half must blank the other, or a lone half would be left to pair with the
// wrong neighbour.
TEST(VirtualConsole, WritingOverHalfACharacterLeavesTheOtherHalfBlank) {
    struct Case {
        const char* name;
        const char* overwrite;  // after あい at columns 1 … 4 of row 1
        std::string_view expected;
    } cases[] = {
        {"the lead", "\x1b[1;1Hx", "x \x82\xa2"},
        {"the trail", "\x1b[1;2Hx", " x\x82\xa2"},
        {"straddling two", "\x1b[1;2H\x82\xa4", " \x82\xa4 "},
        {"erase from the trail", "\x1b[1;2H\x1b[K", "    "},
    };
    // In the "straddling two" case あ holds columns 1 and 2, and い holds 3 and 4. Writing う at
    // columns 2 and 3 takes one half of each, so columns 1 and 4 turn blank.
    for (const Case& c : cases) {
        VirtualConsole console;
        console.feed("\x82\xa0\x82\xa2");
        console.feed(c.overwrite);
        EXPECT_EQ(console.text(1, 1, 4), c.expected) << c.name;
        // Text alone would not show a wrong cell part, so each Lead must have its Trail to the
        // right and each Trail its Lead to the left.
        for (int column = 1; column <= 4; ++column) {
            const CellPart part = console.cell(1, column).part;
            if (part == CellPart::Lead) {
                EXPECT_EQ(console.cell(1, column + 1).part, CellPart::Trail) << c.name;
            } else if (part == CellPart::Trail) {
                EXPECT_EQ(console.cell(1, column - 1).part, CellPart::Lead) << c.name;
            }
        }
    }
}

// Moves past an edge stop at that edge, and a position of 0 counts as 1. For example, 9 up from
// row 5 ends at row 1 with the column unchanged.
TEST(VirtualConsole, CursorMovesStayOnTheGrid) {
    struct Case {
        const char* bytes;
        int row, column;
    } cases[] = {
        {"\x1b[99;999H", 25, 80},     {"\x1b[0;0H", 1, 1},          {"\x1b[5;5H\x1b[9A", 1, 5},
        {"\x1b[5;5H\x1b[99B", 25, 5}, {"\x1b[5;5H\x1b[99C", 5, 80}, {"\x1b[5;5H\x1b[9D", 5, 1},
        {"\x1b[5;5H\x1b[C", 5, 6},    {"\x1b[5;5H\b\b", 5, 3},      {"\x1b[5;1H\b", 5, 1},
        {"\x1b[5;9H\r", 5, 1},
    };
    for (const Case& c : cases) {
        VirtualConsole console;
        console.feed(c.bytes);
        // The + 1 skips the escape character, which would otherwise reach the test output raw.
        EXPECT_EQ(console.cursorRow(), c.row) << c.bytes + 1;
        EXPECT_EQ(console.cursorColumn(), c.column) << c.bytes + 1;
    }
}

TEST(VirtualConsole, AFullLineWrapsAndTheLastLineScrollsTheScreenUp) {
    VirtualConsole console;
    console.feed("top\x1b[25;1H");
    // The 80 letters fill row 25 and b needs a row of its own, so the screen moves up once: the
    // letters end on row 24 and b on row 25.
    console.feed(std::string(80, 'a') + "b");
    EXPECT_EQ(console.scrollCount(), 1u);
    EXPECT_EQ(console.rowText(24), std::string(80, 'a'));
    EXPECT_EQ(console.rowText(25), "b");
    EXPECT_EQ(console.rowText(1), "");  // "top" scrolled off
    console.feed("\n");
    EXPECT_EQ(console.scrollCount(), 2u);
    EXPECT_EQ(console.rowText(23), std::string(80, 'a'));
}

TEST(VirtualConsole, ClearAndBellAreCounted) {
    VirtualConsole console;
    // Clearing the whole screen also takes the cursor back to row 1, column 1.
    console.feed("\x1b[10;10Hxy\a\a\x1b[2J");
    EXPECT_EQ(console.bellCount(), 2u);
    EXPECT_EQ(console.clearCount(), 1u);
    EXPECT_EQ(console.rowText(10), "");
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
    console.feed("\x1b[J\x1b[1J");  // only the whole-screen form clears
    EXPECT_EQ(console.clearCount(), 1u);
}

// Codes 30 to 37 set the first attribute and 40 to 47 the second: 31 gives 1, and 42 gives 2 while
// the first stays at its default of 7. Codes 1 and 7 set the two flags. 0, an empty parameter and
// 39;49 all return to the defaults.
TEST(VirtualConsole, GraphicRenditionSetsTheAttributesOfWhatFollows) {
    struct Case {
        const char* sequence;
        CellAttributes attributes;
    } cases[] = {
        {"\x1b[31m", {1, 0, false, false}}, {"\x1b[1;33;7m", {3, 0, true, true}},
        {"\x1b[42m", {7, 2, false, false}}, {"\x1b[1;36;45m\x1b[0m", {}},
        {"\x1b[1;36;45m\x1b[m", {}},        {"\x1b[32;41m\x1b[39;49m", {}},
    };
    for (const Case& c : cases) {
        VirtualConsole console;
        console.feed(c.sequence);
        console.feed("x");
        EXPECT_EQ(console.cell(1, 1).attributes, c.attributes) << c.sequence + 1;
        EXPECT_EQ(console.cell(1, 2).attributes, CellAttributes{}) << "untouched cell";
    }
}

// Some literals are split because a hex escape in C++ takes every hex digit that follows, so 7ab
// would be swallowed by the escape before it. A lead byte whose trail never comes keeps its own
// cell: after the jump to column 5, the row is that byte, three blanks and z.
TEST(VirtualConsole, WhatItDoesNotKnowShowsNothingOrItself) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string_view row1;
    } cases[] = {
        {"private mode", "\x1b[?25lab", "ab"},
        {"other escape",
         "\x1b"
         "7ab",
         "ab"},
        {"unknown final", "\x1b[5Xab", "ab"},
        {"broken sequence", "\x1b[5 ab", "ab"},
        {"other control codes", std::string("a\x01\x0e\tb"), "ab"},
        {"lead byte without a trail", "\x82\x1b[1;5Hz", "\x82   z"},
        {"lead byte before a byte that cannot trail",
         "\x82"
         "\x7f"
         "b",
         "\x82\x7f"
         "b"},
    };
    for (const Case& c : cases) {
        VirtualConsole console;
        console.feed(c.bytes);
        EXPECT_EQ(console.rowText(1), c.row1) << c.name;
    }
}

}  // namespace
}  // namespace daxo
