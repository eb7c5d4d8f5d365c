#include "platform/screen.h"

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

TEST_F(ScreenTest, EveryStyleInBothColourModes) {
    struct Case {
        Style style;
        std::string_view trueBackground, reverseVideo;
    } cases[] = {
        {Style::Reverse, "[7m", "[7m"},
        {Style::Red, "[31m", "[31m"},
        {Style::Green, "[32m", "[32m"},
        {Style::Yellow, "[33m", "[33m"},
        {Style::Magenta, "[35m", "[35m"},
        {Style::Cyan, "[36m", "[36m"},
        {Style::BrightWhite, "[1;37m", "[1;37m"},
        {Style::BrightGreen, "[1;32m", "[1;32m"},
        {Style::BrightYellow, "[1;33m", "[1;33m"},
        {Style::BrightMagenta, "[1;35m", "[1;35m"},
        {Style::BrightCyan, "[1;36m", "[1;36m"},
        {Style::OnRed, "[41m", "[31;7m"},
        {Style::OnGreen, "[42m", "[32;7m"},
        {Style::OnMagenta, "[45m", "[35;7m"},
        {Style::BrightOnWhite, "[1;47m", "[1;37;7m"},
        {Style::BrightOnRed, "[1;41m", "[1;31;7m"},
        {Style::BrightOnMagenta, "[1;45m", "[1;35;7m"},
        {Style::BrightOnYellow, "[1;43m", "[1;33;7m"},
        {Style::BrightOnCyan, "[1;46m", "[1;36;7m"},
    };
    for (int mode : {1, 0}) {
        settings.reverseColourMode = static_cast<std::uint16_t>(mode);
        for (const Case& c : cases) {
            host.output.clear();
            printStyled(c.style, "ab");
            std::string expected =
                "\x1b" + std::string(mode ? c.trueBackground : c.reverseVideo) + "ab\x1b[0m";
            EXPECT_EQ(host.output, expected) << static_cast<int>(c.style) << " mode " << mode;
        }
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
