#include "host/pixel/pixel_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sjis.h"
#include "support/test_host.h"

namespace daxo {
namespace {

constexpr std::uint32_t Black = 0xFF000000, Red = 0xFFFF0000, Green = 0xFF00FF00, Yellow = 0xFFFFFF00,
                        Blue = 0xFF0000FF, Magenta = 0xFFFF00FF, Cyan = 0xFF00FFFF, White = 0xFFFFFFFF;

// The game's bytes on the test host's console, drawn.
struct Drawn {
    TestHost host;
    PixelScreen screen;
    PixelRect show(std::string_view bytes, bool cursor = false) {
        host.write(bytes);
        return screen.update(host.screen, cursor);
    }
    // The pixels of a cell-sized block as rows of '#' (colour ink) and '.' (anything else).
    std::vector<std::string> picture(int x0, int y0, int width, std::uint32_t ink) const {
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + PixelScreen::CellHeight; ++y) {
            std::string row;
            for (int x = x0; x < x0 + width; ++x) row += screen.pixel(x, y) == ink ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

std::string at(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

TEST(PixelScreen, HalfAndFullWidthCharactersShowTheFontsPixelsInTheirCells) {
    Drawn d;
    d.show(at(3, 5) + "A" + at(10, 41) + std::string("０"_sj));
    // "A" at row 3, column 5: pixels from (32, 32); "０" at row 10, column 41: from (320, 144).
    const std::vector<std::string> a = {
        "........", "...#....", "...#....", "..#.#...", "..#.#...", "..#.#...", ".#...#..", ".#...#..",
        ".#...#..", ".#####..", "#.....#.", "#.....#.", "#.....#.", "#.....#.", "........", "........",
    };
    const std::vector<std::string> zero = {
        "................", "......####......", ".....#....#.....", "....#......#....",
        "....#......#....", "...#........#...", "...#........#...", "...#........#...",
        "...#........#...", "...#........#...", "...#........#...", "....#......#....",
        "....#......#....", ".....#....#.....", "......####......", "................",
    };
    EXPECT_EQ(d.picture(32, 32, 8, White), a);
    EXPECT_EQ(d.picture(320, 144, 16, White), zero);
    // Half-width katakana and a kanji come from the font too: some ink, within their cells.
    d.show(at(1, 1) + std::string("ｱ桁"_sj));
    EXPECT_NE(d.picture(0, 0, 8, White), std::vector<std::string>(16, "........"));
    EXPECT_NE(d.picture(8, 0, 16, White), std::vector<std::string>(16, std::string(16, '.')));
    EXPECT_EQ(d.picture(24, 0, 8, White), std::vector<std::string>(16, "........"));
}

TEST(PixelScreen, EachColourAndReverseVideo) {
    struct Case {
        const char* sgr;
        std::uint32_t ink, paper;
    };
    const Case cases[] = {
        // Text in the full colours, true backgrounds in the darker ones.
        {"0", White, Black},
        {"31", Red, Black},
        {"32", Green, Black},
        {"33", Yellow, Black},
        {"34", Blue, Black},
        {"35", Magenta, Black},
        {"36", Cyan, Black},
        {"37", White, Black},
        {"1;33", Yellow, Black},
        {"30;47", Black, 0xFFAAAAAA},
        {"41", White, 0xFFAA0000},
        {"1;46", White, 0xFF00AAAA},
        {"1;47", White, 0xFFAAAAAA},  // bright on white stays readable
        // Reverse video: the text's colour becomes the background.
        {"7", Black, White},
        {"31;7", Black, Red},
        {"1;35;7", Black, Magenta},
        {"32;44;7", Blue, Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sgr);
        Drawn d;
        // "■" fills its cell but a one-pixel border; the cursor is off.
        d.show(at(5, 11) + "\x1b[" + c.sgr + "m" + std::string("■"_sj) + "\x1b[0m");
        const int x = 80, y = 64;
        EXPECT_EQ(d.screen.pixel(x + 8, y + 8), c.ink);
        EXPECT_EQ(d.screen.pixel(x, y), c.paper);
        EXPECT_EQ(d.screen.pixel(x + 15, y + 15), c.paper);
        EXPECT_EQ(d.screen.pixel(x + 16, y + 8), Black);  // the next cell keeps the plain colours
    }
    EXPECT_EQ(dosColour(4), Blue);
    EXPECT_EQ(dosBackgroundColour(4), 0xFF0000AAu);
}

// A box of two cells in one line style: top line, a line of walls, bottom line.
struct Style {
    const char* name;
    std::uint16_t topLeft, horizontal, topJoin, topRight, vertical, bottomLeft, bottomJoin, bottomRight;
};
const Style RuledStyles[] = {
    {"JIS", 0x84A1, 0x849F, 0x84A6, 0x84A2, 0x84A0, 0x84A4, 0x84A8, 0x84A3},
    {"OASYS", 0x86DF, 0x86E3, 0x86E7, 0x86E0, 0x86E4, 0x86E1, 0x86E5, 0x86E2},
    {"NEC", 0x86AE, 0x86A2, 0x86CE, 0x86B2, 0x86A4, 0x86B6, 0x86D6, 0x86BA},
};

std::string code(std::uint16_t c) { return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)}; }

std::string box(const Style& s) {
    const std::string space = "\x81\x40";
    return at(2, 3) + code(s.topLeft) + code(s.horizontal) + code(s.topJoin) + code(s.horizontal) +
           code(s.topRight) + at(3, 3) + code(s.vertical) + space + code(s.vertical) + space +
           code(s.vertical) + at(4, 3) + code(s.bottomLeft) + code(s.horizontal) + code(s.bottomJoin) +
           code(s.horizontal) + code(s.bottomRight);
}

// Every pixel from (x0, y0) to (x1, y1), a horizontal or vertical stretch, is white.
bool inked(const PixelScreen& s, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (s.pixel(x, y) != White) return false;
    return true;
}

TEST(PixelScreen, RuledLinesOfEveryStyleJoinAtCornersAndJoints) {
    // The box spans columns 3 … 12 and rows 2 … 4: the middles of its three
    // walls at x = 23, 55, 87, of its lines at y = 23 and 55.
    std::vector<std::uint32_t> first;
    for (const Style& s : RuledStyles) {
        SCOPED_TRACE(s.name);
        Drawn d;
        d.show(box(s));
        EXPECT_TRUE(inked(d.screen, 23, 23, 87, 23));  // the top line, corner to corner through the joint
        EXPECT_TRUE(inked(d.screen, 23, 55, 87, 55));  // the bottom line
        for (int x : {23, 55, 87}) EXPECT_TRUE(inked(d.screen, x, 23, x, 55)) << x;  // walls, row to row
        // Nothing sticks out of a corner or a joint.
        EXPECT_EQ(d.screen.pixel(22, 23), Black);
        EXPECT_EQ(d.screen.pixel(23, 22), Black);
        EXPECT_EQ(d.screen.pixel(88, 23), Black);
        EXPECT_EQ(d.screen.pixel(55, 22), Black);
        EXPECT_EQ(d.screen.pixel(55, 56), Black);
        EXPECT_EQ(d.screen.pixel(23, 56), Black);
        // The styles differ in their codes only.
        std::vector<std::uint32_t> frame(d.screen.pixels(),
                                         d.screen.pixels() + PixelScreen::Width * PixelScreen::Height);
        if (first.empty())
            first = frame;
        else
            EXPECT_TRUE(frame == first);
    }
}

TEST(PixelScreen, HeavyLinesMeetTheLightOnesOfTheGoal) {
    // The end of a board in the NEC style: "┰" joints (light across, heavy down)
    // above a goal cell of "┃" walls, closed by "┗━┛".
    Drawn d;
    d.show(at(2, 3) + code(0x86A2) + code(0x86D2) + code(0x86A2) + code(0x86D2) + code(0x86A2) + at(3, 5) +
           code(0x86A5) + "\x81\x40" + code(0x86A5) + at(4, 5) + code(0x86B9) + code(0x86A3) + code(0x86BD));
    // The light line through both joints; the heavy walls (two pixels) from it to the heavy bottom.
    EXPECT_TRUE(inked(d.screen, 16, 23, 95, 23));
    EXPECT_TRUE(inked(d.screen, 39, 23, 40, 56));
    EXPECT_TRUE(inked(d.screen, 71, 23, 72, 56));
    EXPECT_TRUE(inked(d.screen, 39, 55, 72, 56));
    EXPECT_EQ(d.screen.pixel(38, 40), Black);
    EXPECT_EQ(d.screen.pixel(41, 40), Black);
    EXPECT_EQ(d.screen.pixel(39, 57), Black);
    EXPECT_EQ(d.screen.pixel(39, 22), Black);
}

TEST(PixelScreen, PseudoStyleBarsJoinAsTheFontDrawsThem) {
    // "・――・" over two lines of "｜　　｜": the style draws with punctuation, so
    // its corners are dots on the line; the dashes meet each other and the
    // walls run from row to row.
    Drawn d;
    d.show(at(2, 3) + std::string("・――・"_sj) + at(3, 3) + std::string("｜　　｜"_sj) + at(4, 3) +
           std::string("｜　　｜"_sj));
    EXPECT_TRUE(inked(d.screen, 32, 23, 63, 23));
    EXPECT_TRUE(inked(d.screen, 23, 23, 24, 24) && inked(d.screen, 71, 23, 72, 24));
    EXPECT_EQ(d.screen.pixel(25, 23), Black);
    EXPECT_TRUE(inked(d.screen, 23, 32, 23, 63));
    EXPECT_TRUE(inked(d.screen, 71, 32, 71, 63));
}

TEST(PixelScreen, ACodeWithoutAGlyphIsABox) {
    Drawn d;
    // 8540 is in no row of JIS X 0208; 80 is no character on its own.
    d.show(at(1, 1) + "\x85\x40" + at(1, 5) + "\x80");
    const std::vector<std::string> wide = {
        "................", ".##############.", ".#............#.", ".#............#.",
        ".#............#.", ".#............#.", ".#............#.", ".#............#.",
        ".#............#.", ".#............#.", ".#............#.", ".#............#.",
        ".#............#.", ".#............#.", ".##############.", "................",
    };
    EXPECT_EQ(d.picture(0, 0, 16, White), wide);
    const std::vector<std::string> narrow = d.picture(32, 0, 8, White);
    EXPECT_EQ(narrow[1], ".######.");
    EXPECT_EQ(narrow[8], ".#....#.");
}

TEST(PixelScreen, OnlyTheChangedCellsAreDrawnAgain) {
    Drawn d;
    PixelRect all = d.show(at(5, 5) + "\x1b[32mDAXO\x1b[0m" + at(8, 10) + std::string("ゴール"_sj));
    EXPECT_EQ(all, (PixelRect{0, 0, 640, 400}));  // the first frame is the whole screen
    EXPECT_TRUE(d.show("").empty());

    std::vector<std::uint32_t> before(d.screen.pixels(), d.screen.pixels() + 640 * 400);
    PixelRect one = d.show(at(5, 6) + "\x1b[33mX");
    EXPECT_EQ(one, (PixelRect{40, 64, 8, 16}));
    PixelRect wide = d.show(at(8, 12) + std::string("ル"_sj));  // a full-width character: both its cells
    EXPECT_EQ(wide, (PixelRect{88, 112, 16, 16}));
    // Outside those two cells nothing changed ...
    int changed = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) {
            bool inside =
                (x >= 40 && x < 48 && y >= 64 && y < 80) || (x >= 88 && x < 104 && y >= 112 && y < 128);
            if (!inside && d.screen.pixel(x, y) != before[static_cast<std::size_t>(y * 640 + x)]) ++changed;
        }
    EXPECT_EQ(changed, 0);
    // ... and the frame is what drawing the whole console afresh gives.
    PixelScreen fresh;
    fresh.update(d.host.screen, false);
    EXPECT_TRUE(std::equal(fresh.pixels(), fresh.pixels() + 640 * 400, d.screen.pixels()));

    // Two rows apart: one rectangle around both.
    EXPECT_EQ(d.show(at(1, 80) + "a" + at(3, 1) + "b"), (PixelRect{0, 0, 640, 48}));
}

TEST(PixelScreen, TheCursorIsAnUnderlineAtTheConsolesCursorThatBlinksByTheHost) {
    Drawn d;
    d.show(at(10, 20) + "\x1b[36m7" + at(10, 20), true);
    // The two bottom rows of the cell at row 10, column 20, in the cell's ink.
    EXPECT_TRUE(d.screen.pixel(152, 158) == Cyan && d.screen.pixel(159, 159) == Cyan);
    EXPECT_EQ(d.screen.pixel(152, 157), Black);
    EXPECT_EQ(d.screen.pixel(160, 159), Black);
    // Off: only its cell is drawn again.
    EXPECT_EQ(d.show("", false), (PixelRect{152, 144, 8, 16}));
    EXPECT_EQ(d.screen.pixel(152, 159), Black);
    // Moved while shown: the cells it left and reached.
    d.show("", true);
    EXPECT_EQ(d.show(at(12, 20), true), (PixelRect{152, 144, 8, 48}));
    EXPECT_EQ(d.screen.pixel(152, 159), Black);
    EXPECT_EQ(d.screen.pixel(152, 191), White);
    // After the last column it stays at the last one.
    d.show("\x1b[0m" + at(1, 79) + "xy", true);
    EXPECT_EQ(d.screen.pixel(639, 15), White);
}

}  // namespace
}  // namespace daxo
