/*
 * Runs console bytes through the renderer and feeds its output to a model terminal, then compares
 * the terminal with the console cell by cell. The renderer sends differences from what it drew
 * before, so console, renderer and terminal must stay together from frame to frame, and everything
 * the terminal shows must have come through them in order. Some tests check only the picture, in
 * both widths of ambiguous characters; others pin the exact bytes, to keep frames short. Rows and
 * columns count from 1 throughout.
 */
#include "host/terminal/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/sjis.h"
#include "host/model_terminal.h"

namespace daxo {
namespace {

// The console, the renderer and a terminal that shows the renderer's bytes.
struct Screen {
    // Both sides get the same width setting. If they disagreed, the renderer would reckon with
    // other cursor positions than the terminal has.
    explicit Screen(bool ambiguousWide, int columns = 80, int rows = 25)
        : renderer(ambiguousWide), terminal(columns, rows, ambiguousWide) {}
    // The game writes the bytes; the frame that follows is returned.
    std::string show(std::string_view bytes) {
        console.feed(bytes);
        // The frame must reach the terminal even if a test ignores the returned bytes, as the next
        // frame builds on it.
        std::string out = renderer.frame(console);
        terminal.feed(out);
        return out;
    }
    VirtualConsole console;
    Renderer renderer;
    ModelTerminal terminal;
};

// The characters the tests draw: how each shows, and what fills its second
// column when the terminal draws it one column wide.
struct Shown {
    // A padding of 0 goes with characters that are two columns wide anyway: the terminal reports 0
    // for the right half of such a glyph.
    char32_t ch, padding;
    bool wide;
};
// Keyed by Shift JIS code. Horizontal bars are padded with themselves so that a line carries on; a
// star or a right corner is followed by a space. Lookup throws for a code not listed, so every
// double-byte character the random test draws needs an entry here.
const std::map<std::uint16_t, Shown> Drawn = {
    {0x82A0, {U'あ', 0, true}},    {0x819A, {U'★', U' ', false}}, {0x849F, {U'─', U'─', false}},
    {0x84A2, {U'┐', U' ', false}}, {0x86E3, {U'─', U'─', false}}, {0x84AA, {U'━', U'━', false}},
    {0x815C, {U'―', U'―', false}},
};

// Every cell of the console is at its own column in the terminal, with its attributes.
void expectTerminalShowsConsole(const Screen& s, bool ambiguousWide, const std::string& context) {
    for (int row = 1; row <= VirtualConsole::Rows; ++row) {
        for (int column = 1; column <= VirtualConsole::Columns; ++column) {
            const Cell& c = s.console.cell(row, column);
            SCOPED_TRACE(context + " at " + std::to_string(row) + "," + std::to_string(column));
            ASSERT_EQ(s.terminal.attributesAt(row, column), c.attributes);
            // The second half is checked together with its first half; only its attributes are
            // compared on its own turn.
            if (c.part == CellPart::Trail) continue;
            if (c.part == CellPart::Lead) {
                // The shift binds tighter than the or: lead 0x82 and trail 0xA0 give 0x82A0.
                auto code = static_cast<std::uint16_t>(c.byte << 8 | s.console.cell(row, column + 1).byte);
                const Shown& d = Drawn.at(code);
                ASSERT_EQ(s.terminal.at(row, column), d.ch);
                // In a wide terminal every one of these characters fills both columns, so the
                // padding matters only in a narrow one.
                ASSERT_EQ(s.terminal.at(row, column + 1), d.wide || ambiguousWide ? 0 : d.padding);
            } else if (c.byte == 0xB1) {
                ASSERT_EQ(s.terminal.at(row, column), U'ｱ');
            } else {
                // The single bytes left are ASCII, where the byte and the character have the same
                // number.
                ASSERT_EQ(s.terminal.at(row, column), static_cast<char32_t>(c.byte));
            }
        }
    }
    EXPECT_EQ(s.terminal.cursorRow(), s.console.cursorRow()) << context;
    // The console's column can stand past 80 after a write to the last column, while the
    // terminal's cursor stays on it.
    EXPECT_EQ(s.terminal.cursorColumn(), std::min(s.console.cursorColumn(), 80)) << context;
    // The renderer has to position the cursor itself. A wrap at the right edge could shift or
    // scroll the screen.
    EXPECT_EQ(s.terminal.wraps, 0) << context;
    EXPECT_EQ(s.terminal.unknownSequences, 0) << context;
}

class RendererBothWidths : public ::testing::TestWithParam<bool> {};

// Many frames of random drawing, scrolling and clearing: after each one the
// terminal shows exactly the console.
TEST_P(RendererBothWidths, TerminalFollowsTheConsoleThroughRandomFrames) {
    const bool wide = GetParam();
    Screen s(wide);
    // A fixed seed, and a plain remainder instead of a library distribution, give the same frames
    // with every standard library, so a failing frame number can be found again.
    std::mt19937 random(12345);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> pieces = {
        "a",        "Z9",   "\x82\xa0", "\x81\x9a", "\x84\x9f\x84\x9f", "\x84\xa2", "\x86\xe3", "\x84\xaa",
        "\x81\x5c", "\xb1", " ",        "xyz"};
    for (int frame = 0; frame < 200; ++frame) {
        std::string bytes;
        // One to six operations a frame, so that changes of different kinds meet in one update.
        for (int op = pick(6); op >= 0; --op) {
            switch (pick(10)) {
                case 0:
                    // A line feed on the last row scrolls; two in one frame test a scroll by more
                    // than one row.
                    bytes += "\x1b[25;1H\n";
                    if (pick(2)) bytes += "\n";
                    break;
                case 1:
                    // Clearing comes about once in 80 operations, so drawings have time to build
                    // up and overlap.
                    if (pick(8) == 0) bytes += "\x1b[2J";
                    break;
                case 2:
                    // A leading 0 resets first, while a leading 1 adds bold and keeps a reverse
                    // video set earlier. Both ways of changing attributes are thus exercised.
                    bytes += "\x1b[" + std::to_string(pick(2)) + ";3" + std::to_string(pick(8)) + ";4" +
                             std::to_string(pick(8)) + (pick(3) == 0 ? ";7m" : "m");
                    break;
                case 3:
                    bytes += "\x1b[0m";
                    break;
                case 4:
                    bytes += "\a";
                    break;
                default:
                    // Any column may be hit, so characters get overwritten by halves and longer
                    // pieces run into the right edge.
                    bytes +=
                        "\x1b[" + std::to_string(1 + pick(25)) + ";" + std::to_string(1 + pick(80)) + "H";
                    bytes += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
                    break;
            }
        }
        s.show(bytes);
        expectTerminalShowsConsole(s, wide, "frame " + std::to_string(frame));
        // A failed ASSERT leaves only the helper, not this test. Without the return, each later
        // frame would report the same damage again.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(s.terminal.bells, static_cast<int>(s.console.bellCount()));
}

// Every joint of a board meets its neighbour in all four line styles: the
// board of three digits with its two shorter rows and the goal cell.
TEST_P(RendererBothWidths, RuledBoardsStayJoinedInEveryStyle) {
    const bool wide = GetParam();
    // The parts of a board as codes. A part of two codes, such as topLeft, is a corner or joint
    // with the bar over the digit that follows it.
    struct Style {
        const char* name;
        std::vector<std::uint16_t> topLeft, topJoin, topRight, wall, bottomLeft, bottomJoin, bottomRight,
            pairBottom, goalWall, goalBottom;
    };
    const std::vector<Style> styles = {
        {"JIS",
         {0x84A1, 0x849F},
         {0x84A6, 0x849F},
         {0x84A2},
         {0x84A0},
         {0x84A4, 0x84A6},
         {0x84A8, 0x84A6},
         {0x84A3},
         {0x84A4, 0x84BB, 0x84A8, 0x84BB, 0x84A3},
         {0x84AB},
         {0x84AF, 0x84AA, 0x84AE}},
        {"OASYS",
         {0x86DF, 0x86E3},
         {0x86E7, 0x86E3},
         {0x86E0},
         {0x86E4},
         {0x86E1, 0x86E7},
         {0x86E5, 0x86E7},
         {0x86E2},
         {0x86E1, 0x8688, 0x86E5, 0x8688, 0x86E2},
         {0x8781},
         {0x8782, 0x8681, 0x8783}},
        {"NEC",
         {0x86AE, 0x86A2},
         {0x86CE, 0x86A2},
         {0x86B2},
         {0x86A4},
         {0x86B6, 0x86CE},
         {0x86D6, 0x86CE},
         {0x86BA},
         {0x86B6, 0x86D2, 0x86D6, 0x86D2, 0x86BA},
         {0x86A5},
         {0x86B9, 0x86A3, 0x86BD}},
        {"pseudo",
         {0x8145, 0x815C},
         {0x815C, 0x815C},
         {0x8145},
         {0x8162},
         {0x8145, 0x815C},
         {0x815C, 0x815C},
         {0x8145},
         {0x8145, 0x815C, 0x815C, 0x815C, 0x8145},
         {0x8162},
         {0x8145, 0x815C, 0x8145}},
    };
    // Writes each code high byte first, as the console expects double-byte characters.
    auto text = [](std::initializer_list<std::vector<std::uint16_t>> parts) {
        std::string out;
        for (const auto& part : parts)
            for (std::uint16_t code : part)
                out += {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        return out;
    };
    const std::vector<std::uint16_t> digit = {0x8250};  // "１"
    // Where each box character has strokes: north, east, south, west; 1 light, 2 heavy.
    const std::map<char32_t, std::array<int, 4>> arms = {
        {U'─', {0, 1, 0, 1}}, {U'━', {0, 2, 0, 2}}, {U'│', {1, 0, 1, 0}}, {U'┃', {2, 0, 2, 0}},
        {U'┌', {0, 1, 1, 0}}, {U'┐', {0, 0, 1, 1}}, {U'└', {1, 1, 0, 0}}, {U'┘', {1, 0, 0, 1}},
        {U'┬', {0, 1, 1, 1}}, {U'┴', {1, 1, 0, 1}}, {U'┰', {0, 1, 2, 1}}, {U'┗', {2, 2, 0, 0}},
        {U'┛', {2, 0, 0, 2}},
    };
    for (const Style& st : styles) {
        SCOPED_TRACE(st.name);
        Screen s(wide);
        // Each character takes two columns, so on row 3 the walls fall in columns 1, 5, 9 and 13
        // with digits between. Row 5 starts at column 3 and row 7 at column 5, which puts every
        // wall under a joint of the row above.
        s.show("\x1b[2;1H" + text({st.topLeft, st.topJoin, st.topJoin, st.topRight}) + "\x1b[3;1H" +
               text({st.wall, digit, st.wall, digit, st.wall, digit, st.wall}) + "\x1b[4;1H" +
               text({st.bottomLeft, st.bottomJoin, st.bottomJoin, st.bottomRight}) + "\x1b[5;3H" +
               text({st.wall, digit, st.wall, digit, st.wall}) + "\x1b[6;3H" + text({st.pairBottom}) +
               "\x1b[7;5H" + text({st.goalWall, digit, st.goalWall}) + "\x1b[8;5H" + text({st.goalBottom}));
        // The walls stand where the DOS screen has them, whatever the width.
        for (auto [row, column] : {std::pair{3, 1}, {3, 5}, {3, 13}, {5, 3}, {5, 11}, {7, 5}, {7, 9}})
            EXPECT_NE(s.terminal.at(row, column), U' ') << row << "," << column;
        EXPECT_EQ(s.terminal.at(3, 3), U'１');
        EXPECT_EQ(s.terminal.at(7, 7), U'１');
        if (std::string(st.name) == "pseudo") {
            // No box drawing: the bars carry on into the padding as a dashed line.
            EXPECT_EQ(s.terminal.at(2, 3), U'―');
            EXPECT_EQ(s.terminal.at(2, 4), wide ? 0 : U'―');
            // None of these characters is in the table of strokes, so the joint checks would find
            // nothing to look at.
            continue;
        }
        int boxCells = 0;
        // Weight of the stroke a position has in one direction, 0 where there is none, where the
        // character has no strokes, or outside the 80 columns.
        auto armOf = [&](int row, int column, int direction) {
            if (column < 1 || column > 80) return 0;
            char32_t ch = s.terminal.at(row, column);
            if (ch == 0 && column > 1) ch = s.terminal.at(row, column - 1);  // the right half of a wide glyph
            auto it = arms.find(ch);
            return it == arms.end() ? 0 : it->second[static_cast<std::size_t>(direction)];
        };
        for (int row = 2; row <= 8; ++row) {
            for (int column = 1; column <= 14; ++column) {
                char32_t ch = s.terminal.at(row, column);
                if (!arms.count(ch)) continue;
                ++boxCells;
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
                // A wide glyph covers two columns, so its right neighbour is two away. The left
                // one needs no such step: column - 1 is then the right half of a glyph, which
                // armOf traces back to the glyph.
                const int east = wide ? column + 2 : column + 1;
                // Sideways any stroke will do. Up and down the weights must match as well: the
                // heavy foot of ┰ needs ┃ below it, and │ would not pass.
                if (armOf(row, column, 1)) { EXPECT_TRUE(armOf(row, east, 3)) << "east"; }
                if (armOf(row, column, 3)) { EXPECT_TRUE(armOf(row, column - 1, 1)) << "west"; }
                if (armOf(row, column, 2)) {
                    EXPECT_EQ(armOf(row + 1, column, 0), armOf(row, column, 2)) << "south";
                }
                if (armOf(row, column, 0)) {
                    EXPECT_EQ(armOf(row - 1, column, 2), armOf(row, column, 0)) << "north";
                }
            }
        }
        // Guards against passing for want of anything to check, should the board show no
        // characters that the table knows.
        EXPECT_GT(boxCells, 20);
    }
}

// Runs every test of the class in both widths and names the runs by width, not by number.
INSTANTIATE_TEST_SUITE_P(AmbiguousWidth, RendererBothWidths, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Wide" : "Narrow"; });

TEST(Renderer, SendsOnlyWhatChanged) {
    Screen s(false);
    s.show("\x1b[2J\x1b[1;1HHello\x1b[10;20H\x1b[1;33mWorld\x1b[0m");
    EXPECT_EQ(s.show(""), "") << "nothing changed, nothing sent";
    // The r of World stands in column 22 already; only its colour changes. The reset after World
    // was not sent then, since no later cell needed it, so it comes now. Afterwards the cursor is
    // in column 23 on both sides and needs no move.
    EXPECT_EQ(s.show("\x1b[10;22Hr"), "\x1b[10;22H\x1b[0mr")
        << "one cell, and the cursor is where it belongs";
    // Two changes on one row: moves forward between them, the attribute set once.
    EXPECT_EQ(s.show("\x1b[1;36m\x1b[5;1HA\x1b[5;4HB\x1b[0m\x1b[5;10H"), "\x1b[5H\x1b[1;36mA\x1b[2CB\x1b[5C");
    expectTerminalShowsConsole(s, false, "after three frames");
}

// A double-byte character whose second byte alone changed is drawn whole.
TEST(Renderer, ACharacterChangedInItsSecondByteIsDrawnWhole) {
    Screen s(false);
    s.show("\x1b[2;5H\x82\xa0");                                      // あ
    // Both characters begin with 0x82, so only the cell in column 6 differs, yet the output starts
    // at column 5. A terminal cannot be sent half a character.
    EXPECT_EQ(s.show("\x1b[2;5H\x82\xa2"), "\x1b[2;5H\xe3\x81\x84");  // い
}

// Rows not written since they were drawn are skipped: a renderer that drew one
// console and is handed another, written as many times, still draws the other.
TEST(Renderer, AnotherConsoleWrittenAlikeIsStillDrawn) {
    Screen s(false);
    s.show("\x1b[3;1HAB");
    VirtualConsole other;
    // As many bytes, to the same cells, as the first console got: only the contents tell the two
    // apart.
    other.feed("\x1b[3;1HXY");
    // Calls the renderer directly, because show would draw the Screen's own console.
    s.terminal.feed(s.renderer.frame(other));
    EXPECT_EQ(s.terminal.at(3, 1), U'X');
    EXPECT_EQ(s.terminal.at(3, 2), U'Y');
    EXPECT_EQ(s.renderer.frame(other), "") << "drawn once, the other console needs nothing more";
}

TEST(Renderer, AttributeChangesAreShort) {
    Screen s(false);
    std::string out = s.show("\x1b[1;33mA\x1b[0m\x1b[1;33;7mB\x1b[0mC\x1b[45mD");
    // The first frame starts by resetting attributes, limiting scrolling to rows 1 to 25 and
    // clearing, as nothing is known of the terminal yet. From A to B only reverse is added, so 7
    // alone is sent; going to C takes attributes away, which needs a reset; D adds just its
    // background.
    EXPECT_EQ(out, "\x1b[0m\x1b[1;25r\x1b[2J\x1b[1;33mA\x1b[7mB\x1b[0mC\x1b[45mD");
    expectTerminalShowsConsole(s, false, "attributes");
}

TEST(Renderer, ScrollsTheTerminalInsteadOfRepainting) {
    Screen s(false);
    std::string rows;
    for (int r = 1; r <= 25; ++r)
        rows += "\x1b[" + std::to_string(r) + ";1HRow " + std::to_string(r) + " of the board";
    s.show(rows);
    // On row 25 each line feed scrolls by one, so the new text lands on a row that has just come
    // up empty.
    std::string out = s.show("\x1b[25;1H\n\nnew");
    EXPECT_NE(out.find("\n\n"), std::string::npos);
    EXPECT_LT(out.size(), 40u) << "two line feeds and the new text, not a repaint";
    expectTerminalShowsConsole(s, false, "after scrolling");
    // Column 5 holds the row's number, and after two scrolls the third row is on top.
    EXPECT_EQ(s.terminal.at(1, 5), U'3');
}

TEST(Renderer, ScrollingStaysInsideTheConsoleRowsOfATallerTerminal) {
    Screen s(false, 100, 40);
    s.show("\x1b[24;1Hbottom");
    // Goes straight to the terminal, so the renderer knows nothing of it. The cursor must return
    // to column 7, just after the six letters of "bottom", or the renderer's next moves would
    // start from the wrong place.
    s.terminal.feed("\x1b[30;1Hbelow\x1b[24;7H");  // back where the renderer left it
    // Scrolls by one row: "bottom" moves from 24 to 23, and row 30 must stay put.
    s.show("\x1b[25;1H\n");
    EXPECT_EQ(s.terminal.at(23, 1), U'b');
    EXPECT_EQ(s.terminal.at(24, 1), U' ');
    EXPECT_EQ(s.terminal.at(30, 1), U'b') << "rows below the console's do not move";
}

TEST(Renderer, SplitCharactersAndUnknownCodesShowAsSpaces) {
    Screen s(false);
    // The x replaces the second half of the first あ, in column 2, leaving a lone first half in
    // column 1; the second あ, in columns 3 and 4, is untouched. The last two bytes form a code
    // with no character to show.
    s.show("\x82\xa0\x82\xa0\x1b[1;2Hx\x1b[1;6H\x85\x40");
    EXPECT_EQ(s.terminal.at(1, 1), U' ');
    EXPECT_EQ(s.terminal.at(1, 2), U'x');
    EXPECT_EQ(s.terminal.at(1, 3), U'あ');
    EXPECT_EQ(s.terminal.at(1, 6), U' ');
    EXPECT_EQ(s.terminal.at(1, 7), U' ');
    // The unknown code still takes two columns, 6 and 7, as it does on the console.
    EXPECT_EQ(s.terminal.cursorColumn(), 8);
}

// Blank runs of a background are erased where that is shorter than writing
// them; a blank the erase cannot draw (a foreground, reverse video) is written.
TEST(Renderer, BlankRunsAreErasedWithTheirBackground) {
    const std::string Text80(80, '#');
    const std::string Spaces52(52, ' ');
    std::string wideBlanks;
    // Seventeen double-byte blanks cover 34 columns, the number expected in the erase sequence.
    for (int i = 0; i < 17; ++i) wideBlanks += "\x81\x40";
    struct Case {
        const char* name;
        std::string bytes;  // drawn over a row of 80 '#' on row 3
        // The bytes without the closing move to the top left, which the check adds for every case.
        // It is needed because drawing leaves the cursor on row 3.
        std::string expected;
        std::uint8_t background;
        bool reverse;
    } cases[] = {
        {"spaces, text after", "\x1b[3;1H" + Spaces52, "\x1b[3H\x1b[52X", 0, false},
        {"wide blanks on blue", "\x1b[3;5H\x1b[44m" + wideBlanks + "\x1b[0m", "\x1b[3;5H\x1b[44m\x1b[34X", 4,
         false},
        {"to the end of the row", "\x1b[3;11H" + std::string(70, ' '), "\x1b[3;11H\x1b[K", 0, false},
        {"reverse video is written", "\x1b[3;1H\x1b[7m" + Spaces52 + "\x1b[0m", "\x1b[3H\x1b[7m" + Spaces52,
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(false);
        // The first frame absorbs the setup sequences and fills the row, so the next one holds
        // nothing but the blanks.
        s.show("\x1b[3;1H" + Text80 + "\x1b[1;1H");
        const std::string out = s.show(c.bytes + "\x1b[1;1H");
        EXPECT_EQ(out, c.expected + "\x1b[H");
        for (int column = 1; column <= 80; ++column) {
            // Neither byte of a double-byte blank is '#', so both its columns count as drawn.
            const bool drawn = s.console.cell(3, column).byte != '#';
            EXPECT_EQ(s.terminal.at(3, column), drawn ? U' ' : U'#') << column;
            if (!drawn) continue;
            EXPECT_EQ(s.terminal.attributesAt(3, column).background, c.background) << column;
            EXPECT_EQ(s.terminal.attributesAt(3, column).reverse, c.reverse) << column;
        }
        EXPECT_EQ(s.terminal.unknownSequences, 0);
        // An erase must update the renderer's record of the screen just as writing does, or the
        // same blanks would be sent again.
        EXPECT_EQ(s.show("\x1b[1;1H"), "") << "what was erased is known to be shown";
    }
}

TEST(Renderer, EveryBellIsSent) {
    Screen s(false);
    // The first frame also carries the setup, so the exact bytes are compared from the second on.
    s.show("\a");
    EXPECT_EQ(s.show("\a\a"), "\a\a");
    EXPECT_EQ(s.terminal.bells, 3);
}

TEST(Renderer, ScreenTextKeepsTheLastScreenReadable) {
    VirtualConsole console;
    console.feed("\x1b[2J\r\n\r\n\r\n\x1b[36mDAXO\x1b[0m \x81\x9a\r\n\r\nend");
    Renderer renderer(false);
    // Blank rows above and below the text are dropped, but the one between the lines stays.
    // Colours are kept, and the star has its padding space because this renderer is narrow.
    EXPECT_EQ(renderer.screenText(console), "\x1b[36mDAXO\x1b[0m ★ \r\n\r\nend\r\n");
}

}  // namespace
}  // namespace daxo
