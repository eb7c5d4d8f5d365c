// What the web page tells a screen reader, read off the screens of whole
// games and menus played through the test host.
#include <gtest/gtest.h>

#include "host/web/screen_news.h"
#include "host/web/screen_text.h"
#include "support/game_run.h"

namespace daxo {
namespace {

// One ScreenNews lives through the whole test, and each look tells what changed since the look
// before. said and places grow together, so the same index in both belongs to the same look.
class WebScreenNewsTest : public GameTest {
protected:
    ScreenNews news;
    std::vector<std::string> said;
    std::vector<PagePlace> places;
    // Looks at the screen when the program next waits for input, then presses key.
    void lookThenPress(std::string_view key) {
        // The look is queued ahead of the key, so an entry in said shows the screen as the keys
        // before it left it, not the effect of its own key.
        host.then([this] {
            said.push_back(news.look(host.screen));
            places.push_back(news.place());
        });
        host.press(key);
    }
};

TEST_F(WebScreenNewsTest, AGameIsToldCellByCellWithTheRowsAndTheResult) {
    configure({});
    lookThenPress(keys::Enter);  // the main menu
    // The answers depend on the problem, which is known only once the game is on the screen. The
    // rest of the keys are therefore queued from inside this step.
    host.then([this] {
        problem = fullWidthDigitsOn(host.screen, 20);
        said.push_back(news.look(host.screen));
        places.push_back(news.place());
        std::string keys = answerKeys(problem);
        // The next digit, with 9 going round to 0, is sure to differ from the right one: 7 gives
        // 8, 9 gives 0.
        const char wrong = static_cast<char>('0' + (keys[0] - '0' + 1) % 10);
        host.press(std::string_view(&wrong, 1));
        // The wrong key was pressed without a look, so the look before keys[0] reports the
        // mistake, and the look before keys[1] reports keys[0] as right.
        for (char key : keys) lookThenPress(std::string_view(&key, 1));
        // The result goes to news before the next look, which then includes it: the 12 seconds, 5
        // right and 1 wrong given here come back in said[8].
        host.then([this] { news.gameEnded({.seconds = 12, .right = 5, .wrong = 1}); });
        lookThenPress(keys::Enter);
        lookThenPress(keys::Esc);
    });
    EXPECT_EQ(run("/L1000"), 0);
    ASSERT_EQ(problem.size(), 4u);
    const std::string keys = answerKeys(problem);
    // One look at the menu, one at the problem, one before each of the six answers, one before
    // Enter and one before Esc make ten.
    ASSERT_EQ(said.size(), 10u);

    EXPECT_NE(said[0].find("じゅんびができたら"), std::string::npos) << said[0];
    EXPECT_EQ(places[0], PagePlace::MainMenu);
    std::string told = "もんだい";
    for (int d : problem) told += " " + std::to_string(d);
    EXPECT_EQ(said[1], told);
    EXPECT_EQ(places[1], PagePlace::Game);
    EXPECT_EQ(said[2], "まちがい " + std::to_string((keys[0] - '0' + 1) % 10));
    EXPECT_EQ(said[3], std::string("せいかい ") + keys[0]);
    EXPECT_EQ(said[4], std::string("せいかい ") + keys[1]);
    // The third answer ends the first row (three cells); the row of one wrong digit has no ●.
    EXPECT_EQ(said[5], std::string("せいかい ") + keys[2] + " れつ おわり");
    EXPECT_EQ(said[7], std::string("せいかい ") + keys[4] + " れつ おわり、ぜんぶ せいかい");
    // The last answer is a row of its own.
    EXPECT_EQ(said[8],
              std::string("せいかい ") + keys[5] +
                  " れつ おわり、ぜんぶ せいかい ゴール。12 秒。せいかい 5、まちがい 1。※ [実行]をおして ※");
    EXPECT_EQ(places[8], PagePlace::Result);
    EXPECT_EQ(places[9], PagePlace::MainMenu);
}

TEST_F(WebScreenNewsTest, AMenuTellsTheItemSelectedAndItsValueAndMarksIt) {
    configure({});
    lookThenPress("d");
    std::string html;
    // This step looks without pressing a key. The next look, made before Right is pressed, sees
    // the same screen, and that is why said[2] is empty.
    host.then([this, &html] {
        said.push_back(news.look(host.screen));
        places.push_back(news.place());
        html = screenHtml(host.screen);
        // The marked text is the plain text, less the marks.
        std::string plain = html;
        // Removes the two tags wherever they occur. What is left must equal screenText exactly, so
        // the marks may not add, drop or move a character.
        for (std::string_view tag : {"<mark>", "</mark>"})
            for (std::size_t at; (at = plain.find(tag)) != std::string::npos;) plain.erase(at, tag.size());
        EXPECT_EQ(plain, screenText(host.screen));
    });
    lookThenPress(keys::Right);
    lookThenPress("s");
    lookThenPress(keys::Down);
    lookThenPress(keys::Enter);
    lookThenPress(keys::Enter);
    lookThenPress(keys::Esc);
    untilWaiting([this] { run("/L1000"); });
    // Seven looks come from lookThenPress and one from the step that takes the HTML.
    ASSERT_EQ(said.size(), 8u);
    EXPECT_EQ(places[1], PagePlace::Menu);
    EXPECT_EQ(said[1], "◆  問題のけた数は？  ◆ [Ｓ]...設定 データ桁数 ４");
    EXPECT_NE(html.find("<mark> データ桁数 </mark>"), std::string::npos) << html;
    EXPECT_EQ(said[2], "");  // nothing new
    EXPECT_EQ(said[3], "データ桁数 ５");
    // The settings menu, its title and first item, then the item below.
    EXPECT_NE(said[4].find("設定変更メニュー"), std::string::npos) << said[4];
    EXPECT_EQ(said[5], "タイル表示 しない");
    EXPECT_EQ(places[5], PagePlace::Menu);
}

// The selection is on a choice inside the menu here. After Right only the newly selected choice is
// told, not the whole menu again.
TEST_F(WebScreenNewsTest, ThePrintMenuTellsTheChoiceSelected) {
    configure({});
    lookThenPress(keys::Tab);
    lookThenPress(keys::Right);
    std::string html;
    host.then([this, &html] {
        said.push_back(news.look(host.screen));
        html = screenHtml(host.screen);
    });
    // A plain press, because the step above has already looked at this screen.
    host.press(keys::Esc);
    lookThenPress(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    // Only the first three looks are examined; the one before the last Esc adds a fourth.
    ASSERT_GE(said.size(), 3u);
    EXPECT_NE(said[1].find("問題の数列=>"), std::string::npos) << said[1];
    EXPECT_NE(said[1].find("画面で確認"), std::string::npos) << said[1];
    EXPECT_EQ(said[2], "答えをﾌｧｲﾙ");
    EXPECT_NE(html.find("<mark> 答えをﾌｧｲﾙ </mark>"), std::string::npos) << html;
}

TEST(WebGameOutcome, ReadFromTheLogLine) {
    const struct {
        const char* line;
        std::optional<int> seconds;
        int right, wrong;
        bool ok;
    } cases[] = {
        {"2026-12-21,09:00:00,4,6971,12,5,1,done", 12, 5, 1, true},
        {"2026-12-21,09:00:00,4,6971,,2,0,stopped", std::nullopt, 2, 0, true},
        {"2026-12-21,09:00:00,4,6971,12,5,1,done,\"Smith, Jo\"", 12, 5, 1, true},
        {"date,time,digits,problem,seconds,right,wrong,result", std::nullopt, 0, 0, false},
        {"2026-12-21,09:00:00,4,6971,12,5", std::nullopt, 0, 0, false},
    };
    // Seconds, right and wrong are the fifth, sixth and seventh fields. An empty seconds field
    // still gives an outcome, only without a time, and a quoted field at the end with a comma in
    // it does no harm. The heading line and a line that stops after the sixth field give none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto outcome = outcomeOfLogLine(c.line);
        ASSERT_EQ(outcome.has_value(), c.ok);
        // There is no outcome to read from here, and dereferencing the empty optional would be
        // undefined.
        if (!c.ok) continue;
        EXPECT_EQ(outcome->seconds, c.seconds);
        EXPECT_EQ(outcome->right, c.right);
        EXPECT_EQ(outcome->wrong, c.wrong);
    }
}

}  // namespace
}  // namespace daxo
