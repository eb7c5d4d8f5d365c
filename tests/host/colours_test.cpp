// The colours the renderer sends: the terminal's own 16 colour codes, or the
// fixed palette as explicit 24-bit colours.
#include "host/terminal/colours.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/model_terminal.h"
#include "host/terminal/renderer.h"
#include "support/game_run.h"

namespace daxo {
namespace {

std::string fixturePath(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "screens" / name).string();
}

std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The title screen at the main menu and the result screen of a perfect game,
// in both colour modes, as the game draws them.
class ColoursTest : public GameTest, public ::testing::WithParamInterface<std::string> {
protected:
    VirtualConsole screen() {
        const std::string& name = GetParam();
        configure({.reverseColourMode = name.find("fm98") != std::string::npos ? 0 : 1});
        if (name.rfind("title", 0) == 0) {
            runUntilWaiting("/L1000");
            return host.screen;
        }
        VirtualConsole end;
        playFromMenu([this, &end](const Digits& p) {
            answer(answerKeys(p));
            capture(end);
        });
        runUntilWaiting("/L1000");
        return end;
    }
};

// Without a terminal that says it has 24-bit colour the bytes are those sent
// before the palette came, recorded then in screens/*.16.
TEST_P(ColoursTest, SixteenColoursSendTheRecordedBytes) {
    const std::string recorded = readFixture(GetParam() + ".16");
    ASSERT_FALSE(recorded.empty());
    const VirtualConsole s = screen();
    EXPECT_EQ(Renderer(false, ColourDepth::Sixteen).frame(s), recorded);
    EXPECT_EQ(Renderer(false).frame(s), recorded) << "the default";
}

// Every cell in explicit colours: a blank (never written, cleared with the
// background of the palette's black) is black whatever the terminal's theme.
TEST_P(ColoursTest, DirectColoursDrawEveryCellInThePalette) {
    const VirtualConsole s = screen();
    ModelTerminal terminal(80, 25, false);
    terminal.feed(Renderer(false, ColourDepth::Direct).frame(s));
    EXPECT_EQ(terminal.unknownSequences, 0);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            if (s.cell(row, column) == Cell{})
                ASSERT_EQ(terminal.backgroundRgbAt(row, column), 0x000000);
            else
                ASSERT_NE(terminal.foregroundRgbAt(row, column), -1);
            ASSERT_NE(terminal.backgroundRgbAt(row, column), -1);
        }
    }
    if (GetParam().rfind("result", 0) != 0) return;
    // The perfect-score banner (row 21) and the big seconds digits (rows 16 to
    // 20): bright white on the grey, or black on bright white in reverse video.
    const bool reverse = GetParam() == "result_fm98";
    for (auto [row, column] : {std::pair{21, 60}, std::pair{16, 4}, std::pair{18, 3}}) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
        EXPECT_EQ(terminal.foregroundRgbAt(row, column), reverse ? 0x000000 : 0xFFFFFF);
        EXPECT_EQ(terminal.backgroundRgbAt(row, column), reverse ? 0xFFFFFF : 0xAAAAAA);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ColoursTest,
                         ::testing::Values("title_98at", "title_fm98", "result_98at", "result_fm98"));

// The cells of each style that the screens show, in the palette: the bright
// white banner and big digits on grey stay readable, and the reverse-video
// colour mode swaps the colours instead of leaving them to the terminal.
TEST(DirectColours, EachStyleInThePalette) {
    struct Case {
        const char* style;
        CellAttributes attributes;
        long foreground, background;
    } cases[] = {
        {"none", {}, 0xAAAAAA, 0x000000},
        {"Red", {1, 0, false, false}, 0xAA0000, 0x000000},
        {"Yellow (brown)", {3, 0, false, false}, 0xAA5500, 0x000000},
        {"BrightYellow", {3, 0, true, false}, 0xFFFF55, 0x000000},
        {"BrightCyan", {6, 0, true, false}, 0x55FFFF, 0x000000},
        {"OnGreen", {7, 2, false, false}, 0xAAAAAA, 0x00AA00},
        {"OnGreen in reverse", {2, 0, false, true}, 0x000000, 0x00AA00},
        {"Reverse", {7, 0, false, true}, 0x000000, 0xAAAAAA},
        {"BrightOnWhite", {7, 7, true, false}, 0xFFFFFF, 0xAAAAAA},
        {"BrightOnWhite in reverse", {7, 0, true, true}, 0x000000, 0xFFFFFF},
        {"BrightOnRed", {7, 1, true, false}, 0xFFFFFF, 0xAA0000},
        {"BrightOnMagenta in reverse", {5, 0, true, true}, 0x000000, 0xFF55FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        VirtualConsole console;
        ModelTerminal terminal(80, 25, false);
        Renderer renderer(false, ColourDepth::Direct);
        terminal.feed(renderer.frame(console));
        CellAttributes a = c.attributes;
        std::string sgr = "\x1b[0";
        if (a.bold) sgr += ";1";
        if (a.reverse) sgr += ";7";
        sgr += ";3" + std::to_string(a.foreground) + ";4" + std::to_string(a.background) + "m";
        console.feed(sgr + "A\x1b[0mB");
        terminal.feed(renderer.frame(console));
        ASSERT_EQ(console.cell(1, 1).attributes, a);
        EXPECT_EQ(terminal.foregroundRgbAt(1, 1), c.foreground);
        EXPECT_EQ(terminal.backgroundRgbAt(1, 1), c.background);
        EXPECT_EQ(terminal.attributesAt(1, 1), CellAttributes{})
            << "no bold font, no reverse of the terminal's";
        EXPECT_EQ(terminal.foregroundRgbAt(1, 2), 0xAAAAAA);
        EXPECT_EQ(terminal.backgroundRgbAt(1, 2), 0x000000);
    }
}

// Blank lines scrolled in and a cleared screen are black too.
TEST(DirectColours, ScrolledAndClearedLinesAreBlack) {
    VirtualConsole console;
    ModelTerminal terminal(80, 25, false);
    Renderer renderer(false, ColourDepth::Direct);
    console.feed("\x1b[1;47mX\x1b[25;1H\x1b[45m\n\n");
    terminal.feed(renderer.frame(console));
    for (int column : {1, 40, 80}) EXPECT_EQ(terminal.backgroundRgbAt(25, column), 0x000000) << column;
    console.feed("\x1b[42m\x1b[2J\x1b[0m");
    terminal.feed(renderer.frame(console));
    EXPECT_EQ(terminal.backgroundRgbAt(12, 40), 0x000000);
}

TEST(ColourDepth, ChosenByTheTerminalOrByDaxoColours) {
    struct Case {
        const char *colourTerm, *daxoColours;
        ColourDepth depth;
    } cases[] = {
        {nullptr, nullptr, ColourDepth::Sixteen},  {"truecolor", nullptr, ColourDepth::Direct},
        {"24bit", nullptr, ColourDepth::Direct},   {"yes", nullptr, ColourDepth::Sixteen},
        {"truecolor", "16", ColourDepth::Sixteen}, {nullptr, "24bit", ColourDepth::Direct},
        {"truecolor", "256", ColourDepth::Direct}, {"", "", ColourDepth::Sixteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.colourTerm ? c.colourTerm : "unset") + " / " +
                     (c.daxoColours ? c.daxoColours : "unset"));
        EXPECT_EQ(colourDepthFor(c.colourTerm, c.daxoColours), c.depth);
    }
}

}  // namespace
}  // namespace daxo
