#include "platform/screen.h"

#include <ostream>
#include <string>

#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class ScreenTest : public DaxoTest {};

TEST_F(ScreenTest, LocateSendsRowThenColumnWithoutZeros) {
    locate(24, 4);
    locate(4, 28);
    EXPECT_EQ(host.output, "\x1b[24;4H\x1b[4;28H");
}

// What a cell looks like to the player: its ink and paper colours, and bright or not.
struct Look {
    int ink, paper;
    bool bright;
    friend bool operator==(const Look&, const Look&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Look& l) {
        return os << "ink " << l.ink << " on " << l.paper << (l.bright ? " bright" : "");
    }
};
enum Colour { Black, Red, Green, Yellow, Blue, Magenta, Cyan, White };

Look lookOf(const CellAttributes& a) {
    return a.reverse ? Look{a.background, a.foreground, a.bold} : Look{a.foreground, a.background, a.bold};
}

// Coloured text is the same in both colour modes; a coloured background is
// that colour's paper in both, under white ink on true backgrounds ("98,AT")
// and under black ink in reverse video ("FM,98").  What follows the styled
// text is plain again.
TEST_F(ScreenTest, EveryStyleLooksTheSameInBothColourModesButForTheInkOnColouredPaper) {
    struct Case {
        Style style;
        Colour colour;  // of the ink, or of the paper for the styles on a background
        bool onPaper, bright;
    } cases[] = {
        {Style::Red, Red, false, false},
        {Style::Green, Green, false, false},
        {Style::Yellow, Yellow, false, false},
        {Style::Magenta, Magenta, false, false},
        {Style::Cyan, Cyan, false, false},
        {Style::BrightWhite, White, false, true},
        {Style::BrightGreen, Green, false, true},
        {Style::BrightYellow, Yellow, false, true},
        {Style::BrightMagenta, Magenta, false, true},
        {Style::BrightCyan, Cyan, false, true},
        {Style::OnRed, Red, true, false},
        {Style::OnGreen, Green, true, false},
        {Style::OnMagenta, Magenta, true, false},
        {Style::BrightOnWhite, White, true, true},
        {Style::BrightOnRed, Red, true, true},
        {Style::BrightOnMagenta, Magenta, true, true},
        {Style::BrightOnYellow, Yellow, true, true},
        {Style::BrightOnCyan, Cyan, true, true},
    };
    for (int mode : {1, 0}) {
        settings.reverseColourMode = static_cast<std::uint16_t>(mode);
        const Colour inkOnPaper = mode == 1 ? White : Black;
        auto check = [&](Style style, Look expected, const std::string& name) {
            clearScreen();
            printStyled(style, "ab");
            printText("c");
            EXPECT_EQ(lookOf(host.screen.cell(1, 1).attributes), expected) << name << ", mode " << mode;
            EXPECT_EQ(lookOf(host.screen.cell(1, 2).attributes), expected) << name << ", mode " << mode;
            EXPECT_EQ(host.screen.cell(1, 3).attributes, CellAttributes{}) << name << ", mode " << mode;
        };
        for (const Case& c : cases) {
            const Look expected =
                c.onPaper ? Look{inkOnPaper, c.colour, c.bright} : Look{c.colour, Black, c.bright};
            check(c.style, expected, "style " + std::to_string(static_cast<int>(c.style)));
        }
        check(Style::Reverse, Look{Black, White, false}, "Reverse");
    }
}

TEST_F(ScreenTest, PlainOutputOperations) {
    printSpaces(3);
    printSpaces(0);
    printSpaces(-2);
    printNumber(-45);
    newLine();
    beep();
    clearScreen();
    EXPECT_EQ(host.output, "   -45\r\n\a\x1b[2J");
    EXPECT_EQ(host.screen.bellCount(), 1u);
}

}  // namespace
}  // namespace daxo
