/*
 * Plays scripted games on a host that keeps the screen, then compares the answer board column by
 * column: frames, digits, colours, scrolling, the pseudo line style and the refusal of too many
 * digits. The game tests queue their keys and captures first and run() works through them, so the
 * checks on the screens stand after run(). The last test plays nothing and calls marginText and
 * indentText directly on the global settings. Lines and columns count from 1, and a full-width
 * character takes two columns.
 */
#include "board/board.h"

#include "board/glyphs.h"
#include "frame/title.h"
#include "platform/text.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "support/game_run.h"

namespace daxo {
namespace {

// Repeats pieces of several bytes, which the std::string constructor for a single char cannot do.
// Zero or negative times give an empty string.
std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The margin centres a board of 4 * digits + 2 columns on 80, which is 39 - 2 * digits: 31 for 4
// digits, 19 for 10, 1 for 19.
struct GeometryCase {
    int digits, margin;
};

class BoardGeometryTest : public GameTest, public ::testing::WithParamInterface<GeometryCase> {};

// The board as it stands when the second answer row is asked: the problem on
// lines 17 to 19, the answered first row on 20 and 21, the next frame on 22 and 23.
TEST_P(BoardGeometryTest, CentredBoardAndCellsLineUp) {
    const int n = GetParam().digits, m = GetParam().margin;
    configure({.digitCount = n});
    VirtualConsole s;
    playFromMenu([&](const Digits& p) {
        // The first answer row has n - 1 cells, so these keys fill it exactly and the capture
        // finds the first cell of the second row being asked.
        answer(answerKeys(p).substr(0, static_cast<std::size_t>(n - 1)));
        capture(s);
        host.press(keys::Esc);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    // An assertion that stops the test, because the loops below index problem up to n - 1.
    ASSERT_EQ(problem.size(), static_cast<std::size_t>(n));
    const Digits firstRow = rowsBelow(problem)[0];

    EXPECT_EQ(s.text(17, 1, m), std::string(m, ' '));
    EXPECT_EQ(utf8(s, 17, m + 1, 4 * n + 2), "┌─" + repeat("┬─", n - 1) + "┐");
    EXPECT_EQ(utf8(s, 19, m + 1, 4 * n + 2), "└┬" + repeat("┴┬", n - 1) + "┘");
    EXPECT_EQ(s.text(17, m + 4 * n + 3, 1), " ");
    for (int i = 1; i <= n; ++i) {
        // A cell takes four columns, two for its left wall and two for its digit. With n = 4 and m
        // = 31 the digits stand at 34, 38, 42 and 46, and the closing wall at 48.
        const int column = m + 4 * i - 1;
        EXPECT_EQ(utf8(s, 18, column - 2, 2), "│") << i;
        EXPECT_EQ(s.text(18, column, 2), fullWidthDigit(problem[i - 1])) << i;
        EXPECT_EQ(s.cell(18, column).attributes, attributesOf(Style::BrightYellow)) << i;
    }
    EXPECT_EQ(utf8(s, 18, m + 4 * n + 1, 2), "│");

    // The game printed the answers at cellColumn; each sits between two walls of the frame.
    for (int p = 1; p <= n - 1; ++p) {
        // Answer p stands under the wall between problem digits p and p + 1, two columns right of
        // digit p: 36, 40 and 44 for n = 4.
        const int column = m + 4 * p + 1;
        EXPECT_EQ(utf8(s, 20, column - 2, 2), "│") << p;
        EXPECT_EQ(s.text(20, column, 2), fullWidthDigit(firstRow[p - 1])) << p;
        EXPECT_EQ(s.cell(20, column).attributes, attributesOf(Style::BrightCyan)) << p;
        EXPECT_EQ(utf8(s, 20, column + 2, 2), "│") << p;
    }
    EXPECT_EQ(utf8(s, 20, m + 4 * n + 1, 2), "●");
    EXPECT_EQ(utf8(s, 21, m + 3, 4 * n - 2), "└┬" + repeat("┴┬", n - 2) + "┘");
    // The second row has n - 2 cells, the asked one and n - 3 blanks. The 2 at the end is the
    // number of the row, the same for all three sizes.
    EXPECT_EQ(utf8(s, 22, m + 5, 4 * n - 5), "│？" + repeat("│　", n - 3) + "│2");
    EXPECT_EQ(gameState.boardMargin, m);
}

// The digit count becomes the test name, so it must differ between cases.
INSTANTIATE_TEST_SUITE_P(Cases, BoardGeometryTest,
                         ::testing::Values(GeometryCase{4, 31}, GeometryCase{10, 19}, GeometryCase{19, 1}),
                         [](const auto& param) { return "Digits" + std::to_string(param.param.digits); });

class BoardTest : public GameTest {};

TEST_F(BoardTest, EachRowScrollsTheBoardUpTwoLinesAndTheBannerGoesAfterTheFirst) {
    configure({});
    std::vector<VirtualConsole> asked(3);
    playFromMenu([&](const Digits& p) {
        const std::string keys = answerKeys(p);
        asked[0] = host.screen;
        answer(keys.substr(0, 3));
        capture(asked[1]);
        // Four digits need 3 + 2 + 1 answers, hence the slices at 0, 3 and 5.
        answer(keys.substr(3, 2));
        capture(asked[2]);
        answer(keys.substr(5));
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(fullWidthDigitsOn(asked[k], 20 - 2 * k), problem);
        EXPECT_EQ(toUtf8(asked[k].text(22, 36 + 2 * k, 2)), "？");
        if (k > 0) { EXPECT_EQ(asked[k].scrollCount() - asked[k - 1].scrollCount(), 2u); }
    }
    EXPECT_EQ(asked[0].text(10, 19, 44), bannerText);
    EXPECT_EQ(asked[1].rowText(8), "");
}

TEST_F(BoardTest, PseudoStyleDrawsDotsDashesAndBarsInTheSameColumns) {
    configure({.lineStyle = 4});
    VirtualConsole s;
    playFromMenu([&](const Digits& p) {
        answer(answerKeys(p).substr(0, 3));
        host.press(keys::Esc);  // in the two-cell row: the goal frame stays empty
        capture(s);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    const std::string dot = "\x81\x45", dash = "\x81\x5C", bar = "\x81\x62";
    const std::string blank("　"_sj), asked("？"_sj);
    // Nine pieces of two bytes fill the same 18 columns as the box-drawing frame of four digits.
    const std::string outer = dot + repeat(dash, 7) + dot;
    EXPECT_EQ(s.text(13, 32, 18), outer);
    EXPECT_EQ(s.text(15, 32, 18), outer);
    EXPECT_EQ(s.text(14, 32, 2), bar);
    EXPECT_EQ(s.text(14, 48, 2), bar);
    EXPECT_EQ(s.text(17, 34, 14), dot + repeat(dash, 5) + dot);
    EXPECT_EQ(s.text(18, 36, 10), bar + asked + bar + blank + bar);
    EXPECT_EQ(s.text(19, 36, 10), dot + repeat(dash, 3) + dot);
    EXPECT_EQ(s.text(20, 38, 7), bar + blank + bar + "3");
    EXPECT_EQ(s.text(21, 38, 6), dot + dash + dot);
}

TEST_F(BoardTest, ProblemsOfTwentyOrMoreDigitsAreDrawnThenRefused) {
    configure({.digitCount = 29});
    VirtualConsole s;
    host.press(keys::Enter);
    capture(s);
    leave();
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(settings.digitCount, 19);
    EXPECT_EQ(gameState.boardMargin, 0);

    // Stays 0 if the text is not found. The assertion below then stops the test before warning - 2
    // could name a line above the screen.
    int warning = 0;
    for (int r = 1; r <= 25; ++r)
        if (s.text(r, 17, 50) == "%%　データ桁数が多すぎるのでゲームはできません。%%"_sj) warning = r;
    ASSERT_GT(warning, 2);
    // Eight full-width blanks fill columns 1 to 16, so the warning's frame spans 17 to 66.
    EXPECT_EQ(s.text(warning - 2, 1, 66), repeat("　"_sj, 8) + std::string(50, '%'));
    EXPECT_EQ(s.text(warning - 1, 17, 50), "%%" + repeat("　"_sj, 23) + "%%");
    EXPECT_EQ(s.text(warning + 2, 17, 50), "%%　　　　　　　　　１９桁にします。　　　　　　%%"_sj);
    EXPECT_EQ(s.text(warning + 4, 17, 50), std::string(50, '%'));
    EXPECT_EQ(s.cell(warning, 17).attributes, attributesOf(Style::OnRed));
    EXPECT_EQ(s.cell(warning, 19).attributes, attributesOf(Style::Reverse));
    EXPECT_EQ(s.cell(warning, 65).attributes, attributesOf(Style::OnRed));

    // The over-wide problem row starts at column 1 and no cell is asked.
    bool problemTop = false;
    for (int r = 1; r < warning; ++r) problemTop = problemTop || s.text(r, 1, 8) == "┌─┬─"_sj;
    EXPECT_TRUE(problemTop);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(s.rowText(r).find("？"_sj), std::string::npos) << r;
        EXPECT_EQ(s.rowText(r).find("ゴール"_sj), std::string::npos) << r;
    }
    EXPECT_EQ(toUtf8(s.text(24, 48, 21)), "※ [実行]をおして ※ ");
}

TEST_F(BoardTest, MarginsFollowTheCentringOption) {
    // The indent is one full-width blank for each digit the row is shorter than the problem, as 19
    // - 1 = 18. For 20 digits 39 - 40 is negative and the margin becomes 0, as it is with centring
    // off.
    const struct {
        int centre, digits, rowLength, margin;
        std::string_view indent;
    } cases[] = {
        {1, 4, 3, 31, "　"_sj},
        {1, 10, 9, 19, "　"_sj},
        {1, 19, 1, 1, "　　　　　　　　　　　　　　　　　　"_sj},
        {1, 20, 19, 0, "　"_sj},
        {1, 29, 28, 0, "　"_sj},
        {0, 10, 8, 0, "　　"_sj},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        sheetOptions.centreSheet = static_cast<std::uint16_t>(c.centre);
        settings.digitCount = static_cast<std::uint16_t>(c.digits);
        gameState.rowLength = static_cast<std::uint16_t>(c.rowLength);
        // No case expects -1, so the check below shows that marginText stored the margin itself.
        gameState.boardMargin = -1;
        EXPECT_EQ(marginText(), std::string(c.margin, ' '));
        EXPECT_EQ(gameState.boardMargin, c.margin);
        const std::string expected = std::string(c.margin, ' ') + std::string(c.indent);
        EXPECT_EQ(indentText(), expected);
    }
}

}  // namespace
}  // namespace daxo
