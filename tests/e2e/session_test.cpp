// Whole sessions of the built binary in a real terminal (tmux at 80 × 25):
// what DAXO.CFG says at the start, the menus' changes saved at the end, and a
// resize in the middle of a game.
#include <gtest/gtest.h>

#include "e2e/tmux_session.h"
#include "support/harness.h"
#include "support/solver.h"

namespace daxo::e2e {
namespace {

const std::string MenuBar = "[ESC]...おわり";
const std::string FrameCorner = "＊";

struct StartCase {
    const char* name;
    std::string config;                     // empty: no DAXO.CFG
    std::string arguments;                  // none: the timer is calibrated at the start
    std::string frameForm, otherFrameForm;  // the title frame's colour as tmux shows it
    std::string prompt;
    std::string mouseReporting;
    bool printItemShown;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class RealTerminalStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(RealTerminalStart, FollowsTheConfigurationFileOrTheDefaults) {
    const StartCase& c = GetParam();
    PreparedDirectory cwd(c.config);
    DaxoRun run(c.arguments, inDirectory(cwd.path()));
    ASSERT_TRUE(run.session.waitFor(MenuBar)) << run.session.screen();

    const std::string frame = row(run.session.styledScreen(), 4);
    // The colour sequence must stand directly before the corner, and the other form nowhere in the
    // row.
    EXPECT_NE(frame.find(c.frameForm + FrameCorner), std::string::npos) << frame;
    EXPECT_EQ(frame.find(c.otherFrameForm), std::string::npos) << frame;
    const std::string screen = run.session.screen();
    EXPECT_NE(row(screen, 15).find(c.prompt), std::string::npos) << screen;
    EXPECT_EQ(row(screen, 24).find("[TAB]...印刷") != std::string::npos, c.printItemShown) << screen;
    // tmux prints each flag as 0 or 1, so 11 means that the program asked for mouse buttons with
    // SGR coordinates and 00 that it asked for neither.
    EXPECT_EQ(run.session.pane("#{mouse_button_flag}#{mouse_sgr_flag}"), c.mouseReporting);

    // A fatal failure inside a helper ends only the helper; the macro ends this test as well.
    ASSERT_NO_FATAL_FAILURE(expectAnOrdinaryEndFromTheMainMenu(run));
    EXPECT_EQ(fileIn(cwd.path(), "DAXO.CFG"), c.config) << "the record mode saves nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, RealTerminalStart,
    ::testing::Values(StartCase{"NoConfigFile", "", "", "\x1b[42m", "\x1b[7m",
                                "じゅんびができたら、[実行]をおしましょう", "00", true},
                      StartCase{"ReverseVideoFmAndMouse", configFile(4, 0, 1, 0, 1, 1, 1, 0, 1000), "",
                                "\x1b[7m\x1b[32m", "\x1b[42m", "じゅんびができたら、[実行]を左クリック！",
                                "11", false}),
    [](const ::testing::TestParamInfo<StartCase>& p) { return std::string(p.param.name); });

// The game's first cell on the screen, with every full-width digit as ０ so
// that the random problems of two runs compare.
std::string firstCellScreen(const DaxoRun& run) {
    const TmuxSession& s = run.session;
    if (!s.waitFor(MenuBar)) return "no main menu:\n" + s.screen();
    s.sendKeys("Enter");
    if (!s.waitFor("？")) return "no game:\n" + s.screen();
    std::string screen = s.screen();
    const std::string zero = "０";
    // A full-width digit is EF BC 90 … EF BC 99 in UTF-8. Other characters share the first two
    // bytes, as ？ (EF BC 9F) does, so the third decides: ７ ends in 97 and becomes ０, ？ stays. Both
    // are three bytes, so the replacement shifts nothing and the step of 3 lands behind the
    // character.
    for (std::size_t at = 0; (at = screen.find("\xef\xbc", at)) != std::string::npos; at += 3) {
        const auto third = static_cast<unsigned char>(screen[at + 2]);
        if (third >= 0x90 && third <= 0x99) screen.replace(at, 3, zero);
    }
    return screen;
}

// Escape breaks off the game with a message that waits for Enter, which leads back to the main
// menu. Call it with a game on the screen.
void stopTheGameAndEnd(const DaxoRun& run) {
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.session.waitFor("マウス左クリック")) << run.session.screen();
    run.session.sendKeys("Enter");
    expectAnOrdinaryEndFromTheMainMenu(run);
}

TEST(RealTerminalSound, FmTonesWithoutASoundDeviceShowNothingButTheGame) {
    // An empty ALSA configuration offers no device at all, as on a machine
    // with neither sound hardware nor a sound configuration.
    PreparedDirectory withFm(configFile(4, 0, 1, 0, 1, 1, 1, 0, 1000));
    // Only the sixth value differs from the configuration above; it turns the FM tones off.
    PreparedDirectory withoutFm(configFile(4, 0, 1, 0, 1, 0, 1, 0, 1000));
    const std::map<std::string, std::string> noSound = {{"ALSA_CONFIG_PATH", "/dev/null"}};
    DaxoRun tones("/B", inDirectory(withFm.path(), noSound));
    DaxoRun bells("", inDirectory(withoutFm.path(), noSound));

    const std::string shown = firstCellScreen(tones);
    // A message about the missing device would stand on the first screen only and break the
    // equality.
    EXPECT_EQ(shown, firstCellScreen(bells));
    stopTheGameAndEnd(tones);
    stopTheGameAndEnd(bells);
}

TEST(RealTerminalMenus, ChangesInTheDigitCountAndSettingsMenusAreSavedAtTheEnd) {
    PreparedDirectory cwd("");
    DaxoRun run("/L1000", inDirectory(cwd.path()));
    TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    // Each menu is waited for before the next key goes out, so that no key reaches the one before
    // it.
    s.sendText("d");
    ASSERT_TRUE(s.waitFor("[Ｓ]...設定")) << s.screen();
    s.sendKeys("Right");
    ASSERT_TRUE(s.waitFor("５")) << s.screen();
    s.sendText("s");
    ASSERT_TRUE(s.waitFor("設定変更メニュー")) << s.screen();
    // The keys go out in one run; the text waited for next tells that the menu has caught up with
    // them, and only then is the screen kept for the check.
    for (const char* key : {"Down", "Down", "Down", "Right", "Down", "Right", "Right"}) s.sendKeys(key);
    ASSERT_TRUE(s.waitFor(" NEC罫線")) << s.screen();
    const std::string menu = s.screen();
    EXPECT_NE(row(menu, 18).find("今回だけ"), std::string::npos) << menu;
    s.sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(expectAnOrdinaryEndFromTheMainMenu(run));
    // "今回だけ" is saved as 0, so that the next run saves nothing.
    EXPECT_EQ(fileIn(cwd.path(), "DAXO.CFG"), configFile(5, 1, 1, 0, 3, 0, 0, 1, 1000));
}

TEST(RealTerminalResize, TooSmallInTheMiddleOfAGameAndBackTheScreenIsAsBefore) {
    DaxoRun run("/L1000");
    TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("？")) << s.screen();
    // The problem is random, so its digits are read from the screen and the right keys worked out
    // from them.
    const Digits problem = fullWidthDigitsIn(row(s.screen(), 20));
    ASSERT_EQ(problem.size(), 4u) << s.screen();
    const std::string keys = answerKeys(problem);
    // Waits for the screen to change after the key, so that the next key or snapshot does not run
    // ahead of the game.
    auto type = [&](char key) {
        const std::string before = s.screen();
        s.sendText(std::string(1, key));
        ASSERT_TRUE(eventually([&] { return s.screen() != before; })) << s.screen();
    };
    type(keys[0]);
    type(keys[1]);

    // Kept with its colours, so that a redraw with the right text in wrong colours fails too.
    const std::string before = s.styledScreen();
    s.resize(60, 20);
    ASSERT_TRUE(s.waitFor("80 x 25")) << s.screen();
    s.resize(80, 25);
    ASSERT_TRUE(s.waitForAbsence("80 x 25")) << s.screen();
    // The message can be gone before the redraw is complete, so the comparison is repeated for a
    // while.
    EXPECT_TRUE(eventually([&] { return s.styledScreen() == before; })) << "before:\n"
                                                                        << before << "after:\n"
                                                                        << s.styledScreen();

    // The first two keys went in before the resize; the rest must still fit the same problem, and
    // no mistake may have been counted.
    for (std::size_t i = 2; i < keys.size(); ++i) type(keys[i]);
    ASSERT_TRUE(s.waitFor("[実行]をおして")) << s.screen();
    EXPECT_NE(s.screen().find("まちがい：0"), std::string::npos) << s.screen();
    s.sendKeys("Enter");
    expectAnOrdinaryEndFromTheMainMenu(run);
}

}  // namespace
}  // namespace daxo::e2e
