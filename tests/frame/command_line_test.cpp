/*
 * Applies command tails to the settings, either directly through the fixture or as part of a whole
 * program run, and checks what the switches leave behind. For a run, DAXO.CFG, the keys or a
 * missing mouse are set up on the test host beforehand. The outcome is then read from the global
 * settings and from the host.
 */
#include "frame/command_line.h"

#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class CommandLineTest : public DaxoTest {
protected:
    void apply(std::string_view tail) {
        setCommandTail(tail);
        applyCommandLine();
    }
};

// Every row starts from 77, 0, 9, 0, so a value still standing there shows a switch that was not
// taken. "/L 1500" keeps 77 because the number must follow the L directly; "/b/v" sets only the
// beep, while "/b,/v" sets both. In "/V /F" the later switch wins and leaves 0.
TEST_F(CommandLineTest, SwitchesChangeTheSettings) {
    struct Case {
        std::string_view tail;
        std::int32_t timerAdjust;
        std::uint16_t fmBeep, reverseColourMode, useMouse;
    } cases[] = {
        {"/L1500", 1500, 0, 9, 0},     {"/L 1500", 77, 0, 9, 0},   {"/L0", 0, 0, 9, 0},
        {"/l-5", -5, 0, 9, 0},         {"/L１２"_sj, 12, 0, 9, 0}, {"/Lx", 77, 0, 9, 0},
        {"/Mouse", 77, 0, 9, 1},       {"/b/v", 77, 1, 9, 0},      {"/b,/v", 77, 1, 1, 0},
        {"/V /F", 77, 0, 0, 0},        {"/f、/V"_sj, 77, 0, 1, 0}, {"", 77, 0, 9, 0},
        {"-b /x ／B"_sj, 77, 0, 9, 0}, {"　/B"_sj, 77, 1, 9, 0},
    };
    for (const Case& c : cases) {
        settings = Settings{};
        settings.timerAdjust = 77;
        settings.reverseColourMode = 9;
        settings.mouseInitialised = 1;  // keeps the mouse out of this table
        apply(c.tail);
        EXPECT_EQ(settings.timerAdjust, c.timerAdjust) << toUtf8(c.tail);
        EXPECT_EQ(settings.fmBeep, c.fmBeep) << toUtf8(c.tail);
        EXPECT_EQ(settings.reverseColourMode, c.reverseColourMode) << toUtf8(c.tail);
        EXPECT_EQ(settings.useMouse, c.useMouse) << toUtf8(c.tail);
    }
}

TEST_F(CommandLineTest, MouseSwitchForcesAutomaticProblemsOfAtMost19Digits) {
    settings.digitCount = 29;
    settings.inputMode = 0;
    apply("/m");
    EXPECT_EQ(settings.digitCount, 19);
    EXPECT_EQ(settings.inputMode, 1);
    EXPECT_EQ(host.mouseOpens, 1);
    EXPECT_TRUE(host.mouseShown);

    // 12 is already below the limit of 19, so the switch leaves it alone.
    settings.digitCount = 12;
    apply("/M");
    EXPECT_EQ(settings.digitCount, 12);
    EXPECT_EQ(host.mouseOpens, 1) << "initialised once in a run";
}

TEST_F(CommandLineTest, MouseFromTheFileIsNotInitialisedAgain) {
    host.files["DAXO.CFG"] = configFile(29, 1, 0, 0, 1, 0, 1, 1, 900);
    host.press(keys::Esc);
    EXPECT_EQ(run("/m"), 0);
    EXPECT_EQ(host.mouseOpens, 1);
    EXPECT_EQ(settings.digitCount, 19);
}

TEST_F(CommandLineTest, NoMouseToBeHadIsTheFatalStop) {
    host.mouseAvailable = false;
    EXPECT_EQ(run("/L100 /M"), 1);
    EXPECT_NE(host.output.find("MOUSEﾄﾞﾗｲﾊﾞｰでエラーが発生。"_sj), std::string::npos);
}

TEST_F(CommandLineTest, SwitchesOverrideTheFileAndAreSaved) {
    host.files["DAXO.CFG"] = configFile(4, 1, 1, 1, 1, 0, 0, 1, 900);  // saved once more at the end
    host.press(keys::Esc);
    EXPECT_EQ(run("/B /F /L2000"), 0);
    // The second run gets the first one's files but no switches, so the 2000 can only come from
    // the saved DAXO.CFG.
    TestHost next;
    next.files = host.files;
    next.press(keys::Esc);
    runProgram(next);
    EXPECT_EQ(settings.fmBeep, 1);
    EXPECT_EQ(settings.reverseColourMode, 0);
    EXPECT_EQ(settings.timerAdjust, 2000);
}

}  // namespace
}  // namespace daxo
