// Hostile input from the terminal into the built binary (tmux at 80 × 25): a
// paste far longer than its field, malformed UTF-8 and escape sequences the
// game never asked for.  It goes on, keeps what was typed, and ends normally.
#include <gtest/gtest.h>

#include "e2e/tmux_session.h"
#include "support/harness.h"

namespace daxo::e2e {
namespace {

const std::string MenuBar = "[ESC]...おわり";

TEST(HostileRealTerminal, TenThousandCharactersPastedIntoTheTimerField) {
    PreparedDirectory cwd(configFile(4, 1, 1, 1, 1, 0, 0, 1, 1000));
    DaxoRun run("", inDirectory(cwd.path()));
    TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendText("d");
    ASSERT_TRUE(s.waitFor("[Ｓ]...設定")) << s.screen();
    s.sendText("s");
    ASSERT_TRUE(s.waitFor("設定変更メニュー")) << s.screen();
    for (int i = 0; i < 8; ++i) s.sendKeys("Down");
    std::string paste = "2468013";
    const char* filler[] = {"9", "a", "５", "ｶ", "漢", " ", "Z", "0"};
    for (std::size_t characters = 7; characters < 10000; ++characters) paste += filler[characters % 8];
    s.sendText(paste);
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor(" 2468013")) << s.screen();
    s.sendKeys("Enter");
    ASSERT_NO_FATAL_FAILURE(expectAnOrdinaryEndFromTheMainMenu(run));
    EXPECT_EQ(fileIn(cwd.path(), "DAXO.CFG"), configFile(4, 1, 1, 0, 1, 0, 0, 1, 2468013));
}

TEST(HostileRealTerminal, MalformedUtf8AndStraySequencesAtTheProblemEntry) {
    PreparedDirectory cwd(configFile(8, 0, 0, 0, 1, 0, 0, 1, 1000));
    DaxoRun run("", inDirectory(cwd.path()));
    TmuxSession& s = run.session;
    ASSERT_TRUE(s.waitFor("問題にする数列を入れて下さい")) << s.screen();
    const std::string_view noise[] = {
        // Malformed UTF-8: a lone lead byte, bytes no character starts with,
        // an overlong "/", a surrogate, a code past U+10FFFF, stray
        // continuation bytes, a character cut short.
        "\xc3", "\xff\xfe", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\x80\xbf", "\xe3\x81",
        // A character without a Shift-JIS code.
        "\xf0\x9f\x98\x80",
        // Keys the game does not know, focus and paste marks, terminal
        // replies it never asked for, mouse reports with the mouse off.
        "\x1b[24~", "\x1b[H", "\x1b[1;5C", "\x1bOF", "\x1b[2~", "\x1bx", "\x1b[I", "\x1b[O", "\x1b[200~",
        "\x1b[201~", "\x1b[?62;22c", "\x1b[12;40R", "\x1b[<0;10;5M", "\x1b[<0;10;5m", "\x1b[M !!",
        "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18m"};
    const std::string typed = "2715";
    for (std::size_t i = 0; i < std::size(noise); ++i) {
        if (i % 6 == 0 && i / 6 < typed.size()) s.sendText(typed.substr(i / 6, 1));
        s.sendBytes(noise[i]);
    }
    ASSERT_TRUE(s.waitFor("【2715････】")) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor(MenuBar)) << s.screen();
    s.sendKeys("Enter");
    ASSERT_TRUE(s.waitFor("？")) << s.screen();
    EXPECT_EQ(fullWidthDigitsIn(linesOf(s.screen()).at(19)), (std::vector<int>{2, 7, 1, 5})) << s.screen();

    // Stop the game, leave its end, cancel the next entry (a random problem) and end.
    for (const char* key : {"Escape", "Enter"}) {
        s.sendKeys(key);
        ASSERT_TRUE(s.waitFor(key == std::string("Escape") ? "[実行]をおして" : "問題にする数列"))
            << s.screen();
    }
    s.sendKeys("Escape");
    expectAnOrdinaryEndFromTheMainMenu(run);
}

}  // namespace
}  // namespace daxo::e2e
