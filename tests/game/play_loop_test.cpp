#include "game/play_loop.h"

#include "board/glyphs.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/game_run.h"

namespace daxo {
namespace {

class PlayLoopTest : public GameTest {};

// The keys of a game in which cell `cell` (counted over the whole game from 0)
// is first answered wrongly `wrongTimes` times.
std::string answersWithWrong(const Digits& p, std::size_t cell, int wrongTimes) {
    std::string keys = answerKeys(p);
    std::string wrong;
    // Wrong keys count up from the right one and wrap after 9. For keys 830134, cell 1 and three
    // wrong tries, 456 goes in before the 3, giving 845630134. A tenth try would come round to the
    // right digit.
    for (int i = 1; i <= wrongTimes; ++i) wrong += static_cast<char>('0' + (keys[cell] - '0' + i) % 10);
    return keys.insert(cell, wrong);
}

TEST_F(PlayLoopTest, PerfectGameOfATypedProblemShowsRowsMarksCountsFrameAndBanner) {
    configure({.inputMode = 0});
    VirtualConsole end;
    // A typed problem lets the rows be written out below: 3582 gives 8 3 0, then 1 3, then 4, with
    // tens dropped, as in 8 + 2 = 10.
    host.type("3582").press(keys::Enter);
    playFromMenu([this, &end](const Digits& p) {
        answer(answerKeys(p));
        capture(end);
        host.type("x");  // ignored by the final wait
        host.press(keys::Enter);
        host.press(keys::Esc).press(keys::Esc);  // a random problem, then the farewell
    });
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_TRUE(host.scriptDone());
    ASSERT_EQ(problem, (Digits{3, 5, 8, 2}));

    // Three answer rows, the problem scrolled up by six lines; margin 31.
    EXPECT_EQ(utf8(end, 13, 32, 18), "┌─┬─┬─┬─┐");
    const struct {
        int line, firstDigitColumn;
        std::string_view digits;
        int markColumn;
    } rows[] = {{16, 36, "８３０"_sj, 48}, {18, 38, "１３"_sj, 46}, {20, 40, "４"_sj, 44}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        for (std::size_t i = 0; i < row.digits.size() / 2; ++i) {
            const int column = row.firstDigitColumn + 4 * static_cast<int>(i);
            EXPECT_EQ(end.text(row.line, column, 2), row.digits.substr(2 * i, 2));
            EXPECT_EQ(end.cell(row.line, column).attributes, attributesOf(Style::BrightCyan));
        }
        EXPECT_EQ(utf8(end, row.line, row.markColumn, 2), "●");
        EXPECT_EQ(end.cell(row.line, row.markColumn).attributes, attributesOf(Style::BrightGreen));
    }

    EXPECT_EQ(utf8(end, 14, 57, 15), "( 4ｹﾀ ﾉ ﾓﾝﾀﾞｲ )");
    EXPECT_EQ(utf8(end, 16, 57, 14), "● せいかい：6");
    EXPECT_EQ(utf8(end, 18, 57, 14), "▲ まちがい：0");
    EXPECT_EQ(end.text(20, 53, 24), " ********************** ");
    EXPECT_EQ(utf8(end, 21, 53, 24), " ※ １００点まん点！ ※ ");
    EXPECT_EQ(end.cell(20, 53).attributes, attributesOf(Style::BrightOnRed));
    EXPECT_EQ(end.cell(21, 60).attributes, attributesOf(Style::BrightOnWhite));
    EXPECT_EQ(end.cell(22, 76).attributes, attributesOf(Style::BrightOnRed));
    EXPECT_EQ(utf8(end, 24, 1, 36), " ★ ゴール ★  　● がんばったね ● ");
    EXPECT_EQ(end.cell(24, 3).attributes, attributesOf(Style::BrightWhite));
    EXPECT_EQ(end.cell(24, 20).attributes, attributesOf(Style::BrightGreen));
    EXPECT_EQ(utf8(end, 24, 48, 21), "※ [実行]をおして ※ ");
    EXPECT_EQ(end.cell(24, 48).attributes, attributesOf(Style::BrightYellow));

    // Played within the aligned start's second: one big 0, 10 columns wide.
    EXPECT_EQ(end.text(14, 2, 11), std::string(11, ' '));
    EXPECT_EQ(end.cell(14, 11).attributes, attributesOf(Style::BrightOnRed));
    EXPECT_EQ(end.cell(14, 12).attributes, CellAttributes{});
    for (int line : {15, 21}) {
        EXPECT_EQ(end.text(line, 2, 11), "********** ");
        EXPECT_EQ(end.cell(line, 2).attributes, attributesOf(Style::BrightOnYellow));
    }
    for (int r = 1; r <= 5; ++r) {
        // Digit 0 takes glyph entries 1 to 5, one for each line. An entry is 9 columns wide and
        // the space after it makes 10.
        EXPECT_EQ(end.text(15 + r, 2, 10), std::string(BigDigitGlyphs[r]) + " ");
        EXPECT_EQ(end.cell(15 + r, 2).attributes, attributesOf(Style::BrightOnWhite));
    }
    EXPECT_EQ(utf8(end, 22, 2, 10), "        秒");
    EXPECT_EQ(end.cell(22, 10).attributes, attributesOf(Style::BrightOnRed));
}

TEST_F(PlayLoopTest, ANineteenDigitGameAsksAHundredAndSeventyOneDigits) {
    configure({.digitCount = 19});
    VirtualConsole end;
    playFromMenu([&](const Digits& p) {
        answer(answerKeys(p));
        capture(end);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    ASSERT_EQ(problem.size(), 19u);
    // The rows shrink by one cell at a time: 18 + 17 + ... + 1 = 171.
    EXPECT_EQ(answerKeys(problem).size(), 171u);
    EXPECT_EQ(gameState.correctCount, 171);
    EXPECT_EQ(utf8(end, 14, 57, 16), "( 19ｹﾀ ﾉ ﾓﾝﾀﾞｲ )");
    EXPECT_EQ(utf8(end, 16, 57, 16), "● せいかい：171");
    EXPECT_EQ(utf8(end, 21, 53, 24), " ※ １００点まん点！ ※ ");
    // The goal, scrolled up with the rest, keeps the last answer.
    EXPECT_EQ(fullWidthDigitsOn(end, 20), rowsBelow(problem).back());
}

TEST_F(PlayLoopTest, CountsOutsideWhatTheRowsHoldArePlayedAtTheNearestLength) {
    // Lengths that are too small are raised to 4 without a warning, while those that are too large
    // become 19 with a warning and no game. 65535 also tests the sign: read as a signed 16-bit
    // value it would be -1 and end at 4.
    const struct {
        std::uint16_t count, after;
        bool refused;
    } cases[] = {{0, 4, false}, {2, 4, false}, {30, 19, true}, {65535, 19, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        host = TestHost();
        settings.digitCount = c.count;
        settings.timerAdjust = 1000;
        gameState.abortRequested = 0;
        // An accepted length starts a game, which needs ESC to stop it and Enter to leave. A
        // refused one sets abortRequested without ESC and takes the single Enter.
        if (!c.refused) host.press(keys::Esc).then([] {});  // stops in the first cell
        host.press(keys::Enter);
        playGame();
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(settings.digitCount, c.after);
        EXPECT_EQ(gameState.abortRequested, 1);
        const bool warned = host.output.find("１９桁にします。"_sj) != std::string::npos;
        EXPECT_EQ(warned, c.refused);
    }
}

TEST_F(PlayLoopTest, WithTheMouseCellsAreSteppedCommittedStoppedAndTheEndLeftByClicks) {
    configure({.useMouse = 1});
    VirtualConsole asked, end;
    playFromMenu([&](const Digits& p) {
        asked = host.screen;
        // The digit starts at 0, so the number of clicks is the answer itself: 7 + 8 = 15 needs
        // five, and 5 + 5 = 10 needs none.
        const int first = p[0] + p[1] > 9 ? p[0] + p[1] - 10 : p[0] + p[1];
        for (int i = 0; i < first; ++i) host.click(400);  // right of the cell at column 36: up
        // 290 commits because this cell is at column 36; for the cell at column 40 it would step
        // down, as the limit there is 296.
        host.click(290);                                  // on it: commit
        host.mouse(false, true, 100).after(1700).mouse(false, false, 100);  // a long right click
        capture(end);
        host.click(100);
        host.press(keys::Esc);
    });
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(utf8(asked, 16, 14, 56), "数字（下←？→上） : 決定（右ｸﾘｯｸ） : 中断（右ﾛﾝｸﾞｸﾘｯｸ）");
    // The first row, five lines up after the filled-in rows and the end: its
    // first digit answered, its second still asked.
    EXPECT_EQ(end.text(17, 36, 2), fullWidthDigit(rowsBelow(problem)[0][0]));
    EXPECT_EQ(end.cell(17, 36).attributes, attributesOf(Style::BrightCyan));
    EXPECT_EQ(utf8(end, 17, 40, 2), "？");
    EXPECT_EQ(utf8(end, 24, 48, 22), "※ マウス左クリック ※");
    EXPECT_EQ(end.text(24, 1, 13), std::string(13, ' '));
    EXPECT_EQ(end.bellCount(), 2u);  // the start signal and the stop
}

struct WrongCase {
    const char* name;
    // Cells 0 to 2 are the first row, 3 and 4 the second, and 5 is the goal.
    std::size_t cell;  // over the whole game, from 0
    int wrongTimes;
    // Wrong commits are counted one by one, but a cell that had one no longer counts as correct:
    // three misses on one of six cells give 5 correct and 3 wrong.
    int correct, wrong;
    bool marks[3];  // rows of 3, 2 and 1 cells
};

class WrongDigitTest : public GameTest, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(WrongDigitTest, WrongCommitsCountAndCostTheRowMarkAndTheFrame) {
    const WrongCase& c = GetParam();
    configure({});
    VirtualConsole end;
    playFromMenu([&](const Digits& p) {
        answer(answersWithWrong(p, c.cell, c.wrongTimes));
        capture(end);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(gameState.wrongCount, c.wrong);
    EXPECT_EQ(gameState.correctCount, c.correct);
    EXPECT_EQ(utf8(end, 16, 57, 14), "● せいかい：" + std::to_string(c.correct));
    EXPECT_EQ(utf8(end, 18, 57, 14), "▲ まちがい：" + std::to_string(c.wrong));

    // The mark takes the place of the row number, so a row with a miss keeps its number.
    const struct {
        int line, column;
        const char* number;
    } rowEnds[] = {{16, 48, "1"}, {18, 46, "2"}, {20, 44, "3"}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        if (c.marks[r])
            EXPECT_EQ(utf8(end, rowEnds[r].line, rowEnds[r].column, 2), "●");
        else
            EXPECT_EQ(end.text(rowEnds[r].line, rowEnds[r].column, 2), std::string(rowEnds[r].number) + " ");
    }

    // No frame; the banner in plain rules and red digits.
    EXPECT_EQ(end.text(21, 53, 24), std::string(24, ' '));
    EXPECT_EQ(end.text(15, 2, 10), "**********");
    EXPECT_EQ(end.cell(15, 2).attributes, CellAttributes{});
    EXPECT_EQ(end.cell(16, 6).attributes, attributesOf(Style::Red));

    // The wrong digit flashed in reverse magenta before the right one replaced it.
    const std::string right = answerKeys(problem).substr(c.cell, 1);
    // answersWithWrong tries the right digit plus one first. The flash is gone from the final
    // screen, so the search goes through the raw output.
    const int wrongDigit = (right[0] - '0' + 1) % 10;
    EXPECT_NE(host.output.find(std::string(styleSequence(Style::BrightOnMagenta, 1)) +
                               std::string(fullWidthDigit(wrongDigit))),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongDigitTest,
                         ::testing::Values(WrongCase{"ThreeOnOneCell", 1, 3, 5, 3, {false, true, true}},
                                           WrongCase{"OneOnTheGoal", 5, 1, 5, 1, {true, true, false}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayLoopTest, EscInTheFirstRowOfASixDigitProblemDrawsTheRestAndShowsNoResult) {
    configure({.digitCount = 6});
    VirtualConsole end;
    playFromMenu([&](const Digits&) {
        host.press(keys::Esc);
        capture(end);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    ASSERT_EQ(problem.size(), 6u);
    const std::vector<Digits> rows = rowsBelow(problem);

    // Margin 27; nine lines of scrolling in all.
    EXPECT_EQ(fullWidthDigitsOn(end, 11), problem);
    EXPECT_EQ(utf8(end, 13, 32, 4), "？│");
    EXPECT_EQ(utf8(end, 15, 32, 19), "│　│　│　│　│2");
    EXPECT_EQ(utf8(end, 17, 34, 15), "│　│　│　│3");
    // The digits depend on the problem, so they are read back from the screen to test the borders
    // around them; their values are compared with the true row separately.
    const std::string pair = "│" + utf8(end, 19, 38, 2) + "│" + utf8(end, 19, 42, 2) + "│4";
    EXPECT_EQ(utf8(end, 19, 36, 11), pair);
    EXPECT_EQ(fullWidthDigitsOn(end, 19), rows[3]);
    EXPECT_EQ(end.cell(19, 38).attributes, attributesOf(Style::BrightYellow));
    EXPECT_EQ(utf8(end, 20, 36, 10), "└┰┴┰┘");
    EXPECT_EQ(fullWidthDigitsOn(end, 21), rows[4]);
    EXPECT_EQ(utf8(end, 21, 38, 2), "┃");
    EXPECT_EQ(end.text(21, 44, 1), "5");
    EXPECT_EQ(utf8(end, 22, 38, 6), "┗━┛");

    EXPECT_EQ(end.text(24, 1, 13), std::string(13, ' '));
    EXPECT_EQ(end.text(16, 57, 14), std::string(14, ' '));
    EXPECT_EQ(utf8(end, 24, 48, 21), "※ [実行]をおして ※ ");
    EXPECT_EQ(end.bellCount(), 1u);  // the start signal only: ESC stops without a bell
}

TEST_F(PlayLoopTest, StopInTheTwoDigitRowLeavesTheGoalFrameEmpty) {
    configure({});
    VirtualConsole end;
    playFromMenu([&](const Digits& p) {
        // Three keys finish the first row, so ESC comes in the first cell of the row of two. The
        // goal then stays empty, unlike after a stop in the first row, which fills in the goal.
        answer(answerKeys(p).substr(0, 3));
        host.press(keys::Esc);
        capture(end);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    // Goal frame drawn at line 22 and scrolled up by the end's two lines.
    EXPECT_EQ(utf8(end, 20, 38, 7), "┃　┃3");
    EXPECT_EQ(utf8(end, 21, 38, 6), "┗━┛");
    EXPECT_EQ(utf8(end, 18, 38, 2), "？");
    EXPECT_EQ(end.text(24, 1, 13), std::string(13, ' '));
}

struct SoundCase {
    const char* name;
    int fmBeep, reverseColourMode;
    unsigned startBells, rightBells, wrongBells, goalBells;
    std::vector<int> tones;
};

class SoundTest : public GameTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundTest, BellsAndTonesFollowTheSettings) {
    const SoundCase& c = GetParam();
    configure({.fmBeep = c.fmBeep, .reverseColourMode = c.reverseColourMode});
    std::vector<std::uint64_t> bells;  // counted each time the program asks for a digit, and at the end
    const auto count = [&] { host.then([&] { bells.push_back(host.screen.bellCount()); }); };
    playFromMenu([&](const Digits& p) {
        const std::string keys = answersWithWrong(p, 0, 1);
        // Taken before an answer is typed, so this sample holds the bells of the start signal.
        bells.push_back(host.screen.bellCount());
        for (char key : keys) {
            answer(std::string(1, key));
            count();
        }
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    // One sample at the start and one after each of the seven keys, a wrong one and six right
    // ones.
    ASSERT_EQ(bells.size(), 8u);
    EXPECT_EQ(bells[0], c.startBells);
    EXPECT_EQ(bells[1] - bells[0], c.wrongBells);
    EXPECT_EQ(bells[2] - bells[1], c.rightBells);
    EXPECT_EQ(bells[6] - bells[2], 4 * c.rightBells);
    // The last key is a right digit and also ends the game, so both sounds fall between these
    // samples: with bells in reverse video, 1 + 1 = 2.
    EXPECT_EQ(bells[7] - bells[6], c.rightBells + c.goalBells);
    std::vector<int> tones;
    for (const TestHost::Tone& t : host.tones) tones.push_back(t.n);
    EXPECT_EQ(tones, c.tones);
}

// Both colour modes expect this same list, whereas the number of bells changes with the mode.
const std::vector<int> FmGame{6,  10, 14, 18, 22, 26, 30,  // start
                              32, 32,                      // the wrong digit
                              6,  6,  6,  6,  6,  6,       // six right digits
                              32, 28, 24, 20, 16, 12, 8};  // the goal

INSTANTIATE_TEST_SUITE_P(Cases, SoundTest,
                         ::testing::Values(SoundCase{"BellsReverseVideo", 0, 0, 5, 1, 2, 1, {}},
                                           SoundCase{"BellsTrueColours", 0, 1, 1, 0, 1, 1, {}},
                                           SoundCase{"FmReverseVideo", 1, 0, 0, 0, 0, 0, FmGame},
                                           SoundCase{"FmTrueColours", 1, 1, 0, 0, 0, 0, FmGame}),
                         [](const auto& param) { return std::string(param.param.name); });

struct TimeCase {
    const char* name;
    int hour, minute, second;  // the clock when the game is started, just before a second begins
    int lastKeyAfterMs;
    int elapsed;
    // This is a view, so its text must outlive the cases; the Top strings live as long as the
    // program.
    std::string_view bannerTop;  // glyph row 1 of the digits, then a space
};

class GameTimeTest : public GameTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(GameTimeTest, ElapsedSecondsAreShownInBigDigits) {
    const TimeCase& c = GetParam();
    configure({});
    host.setTime(c.hour, c.minute, c.second);
    VirtualConsole end;
    playFromMenu([&](const Digits& p) {
        const std::string keys = answerKeys(p);
        answer(keys.substr(0, keys.size() - 1));
        // Holding back just the last key makes its delay the elapsed time. The empty step falls
        // due when the program asks for that digit, and the delay counts from there.
        host.then([] {}).after(c.lastKeyAfterMs).type(keys.substr(keys.size() - 1));
        capture(end);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    // Across midnight the clock ends lower than it began: 23:59:49 plus 30 s is 00:00:19, and 19 -
    // 86389 = -86370 needs a day of 86400 s added to give 30.
    EXPECT_EQ(gameState.elapsedSeconds, c.elapsed);
    // Nine columns a digit and one space: 10 for 0, 37 for 3599. The banner starts at column 2, so
    // it ends at column 1 + width and the next one is plain.
    const int width = static_cast<int>(c.bannerTop.size());
    EXPECT_EQ(end.text(16, 2, width), c.bannerTop);
    EXPECT_EQ(end.text(15, 2, width), std::string(width, '*'));
    EXPECT_EQ(end.text(22, width, 2), "秒"_sj);
    EXPECT_EQ(end.cell(22, 1 + width).attributes, attributesOf(Style::BrightOnRed));
    EXPECT_EQ(end.cell(22, 2 + width).attributes, CellAttributes{});
}

std::string bannerTop(std::initializer_list<int> digits) {
    std::string line;
    // Glyph lines are stored from entry 1, five to a digit, so digit 3 starts at 5 * 3 + 1 = 16.
    for (int d : digits) line += BigDigitGlyphs[5 * d + 1];
    return line + " ";
}

// Longer games stay in seconds: 3700 is shown as four digits, not as hours and minutes.
const std::string Top0 = bannerTop({0}), Top30 = bannerTop({3, 0}), Top3599 = bannerTop({3, 5, 9, 9}),
                  Top3700 = bannerTop({3, 7, 0, 0});

INSTANTIATE_TEST_SUITE_P(Cases, GameTimeTest,
                         ::testing::Values(TimeCase{"WithinOneSecond", 10, 0, 0, 0, 0, Top0},
                                           TimeCase{"AcrossTheHour", 10, 59, 49, 30000, 30, Top30},
                                           TimeCase{"AcrossMidnight", 23, 59, 49, 30000, 30, Top30},
                                           TimeCase{"JustUnderAnHour", 10, 0, 0, 3599000, 3599, Top3599},
                                           TimeCase{"OverAnHour", 10, 0, 0, 3700000, 3700, Top3700}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace daxo
