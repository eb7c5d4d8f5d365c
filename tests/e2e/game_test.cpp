// A whole game in the built binary, in a real terminal (tmux at 80 × 25).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "support/solver.h"

namespace daxo::e2e {
namespace {

TEST(RealTerminalGame, ANineteenDigitGamePlayedToTheGoal) {
    DaxoRun run("/L1000");
    TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();

    // The digit-count menu: from 4 up to 19, the automatic mode's limit.
    s.sendText("d");
    ASSERT_TRUE(s.waitFor("データ桁数")) << s.screen();
    for (int i = 0; i < 15; ++i) s.sendKeys("Right");
    ASSERT_TRUE(s.waitFor("１９")) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("じゅんびができたら")) << s.screen();

    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("？")) << s.screen();
    const Digits problem = fullWidthDigitsIn(linesOf(s.screen()).at(19));
    ASSERT_EQ(problem.size(), 19u) << s.screen();

    // Each digit once the game has shown the last one: every prompt drops keys typed ahead.
    const std::string keys = answerKeys(problem);
    ASSERT_EQ(keys.size(), 171u);
    for (char key : keys) {
        const std::string before = s.screen();
        s.sendText(std::string(1, key));
        ASSERT_TRUE(eventually([&] { return s.screen() != before; })) << s.screen();
    }

    ASSERT_TRUE(s.waitFor("ゴール")) << s.screen();
    ASSERT_TRUE(s.waitFor("[実行]をおして")) << s.screen();
    const std::string result = s.screen();
    EXPECT_NE(result.find("( 19ｹﾀ ﾉ ﾓﾝﾀﾞｲ )"), std::string::npos) << result;
    EXPECT_NE(result.find("せいかい：171"), std::string::npos) << result;
    EXPECT_NE(result.find("まちがい：0"), std::string::npos) << result;
    EXPECT_NE(result.find("１００点まん点！"), std::string::npos) << result;
    EXPECT_NE(result.find("秒"), std::string::npos) << result;

    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("[ESC]...おわり")) << s.screen();
    s.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << s.screen();
    EXPECT_EQ(run.exitStatus(), 0);
}

}  // namespace
}  // namespace daxo::e2e
