/*
 * Checks the ruled-line pieces, the choice of a line style and the two sets of digits against
 * expectations written out in the test itself. The piece test walks Pieces, reads the JIS form two
 * bytes at a time and looks each code up in Shapes to learn what the other three forms must hold
 * at the same offset. The style test works through the shared settings, while the digit tests
 * compare Shift-JIS bytes or redraw a glyph as text.
 */
#include "board/glyphs.h"

#include <map>

#include "platform/text.h"
#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class GlyphsTest : public DaxoTest {};

// A row points at the real table instead of copying it. Entry 0 must equal jis, and each entry
// must be bytes long at two bytes a character, so the five characters of └┰┴┰┘ make 10.
struct PieceCase {
    const char* name;
    const PieceTable* table;
    std::size_t bytes;
    std::string_view jis;
    bool boardPiece;  // the pseudo style draws the joints of board pieces as dashes, of boxes as dots
};

const PieceCase Pieces[] = {
    {"TopLeftPiece", &TopLeftPiece, 4, "┌─"_sj, true},
    {"TopJoinPiece", &TopJoinPiece, 4, "┬─"_sj, true},
    {"TopRightPiece", &TopRightPiece, 2, "┐"_sj, true},
    {"WallPiece", &WallPiece, 2, "│"_sj, true},
    {"BottomLeftPiece", &BottomLeftPiece, 4, "└┬"_sj, true},
    {"BottomJoinPiece", &BottomJoinPiece, 4, "┴┬"_sj, true},
    {"BottomRightPiece", &BottomRightPiece, 2, "┘"_sj, true},
    {"PairBottomPiece", &PairBottomPiece, 10, "└┰┴┰┘"_sj, true},
    {"GoalWallPiece", &GoalWallPiece, 2, "┃"_sj, true},
    {"GoalBottomPiece", &GoalBottomPiece, 6, "┗━┛"_sj, true},
    {"NameBoxTop", &NameBoxTop, 34, "┌──┬────────────┐"_sj, false},
    {"NameBoxMiddle", &NameBoxMiddle, 34, "│名前│　　　　　　　　　　　　│"_sj, false},
    {"NameBoxBottom", &NameBoxBottom, 34, "└──┴────────────┘"_sj, false},
    {"TimeBoxTop", &TimeBoxTop, 34, "┌──┬────────────┐"_sj, false},
    {"TimeBoxMiddle", &TimeBoxMiddle, 34, "│時間│　　　　　分　　　　　秒│"_sj, false},
    {"TimeBoxBottom", &TimeBoxBottom, 34, "└──┴────────────┘"_sj, false},
};

struct Shape {
    std::uint16_t oasys, nec, pseudoOnBoard, pseudoOnBox;
};

// Each JIS ruled-line code and its OASYS, NEC and pseudo forms.
const std::map<std::uint16_t, Shape> Shapes{
    {0x849F, {0x86E3, 0x86A2, 0x815C, 0x815C}},  // ─
    {0x84A0, {0x86E4, 0x86A4, 0x8162, 0x8162}},  // │
    {0x84A1, {0x86DF, 0x86AE, 0x8145, 0x8145}},  // ┌
    {0x84A2, {0x86E0, 0x86B2, 0x8145, 0x8145}},  // ┐
    {0x84A3, {0x86E2, 0x86BA, 0x8145, 0x8145}},  // ┘
    {0x84A4, {0x86E1, 0x86B6, 0x8145, 0x8145}},  // └
    {0x84A6, {0x86E7, 0x86CE, 0x815C, 0x8145}},  // ┬
    {0x84A8, {0x86E5, 0x86D6, 0x815C, 0x8145}},  // ┴
    {0x84AA, {0x8681, 0x86A3, 0x815C, 0x815C}},  // ━
    {0x84AB, {0x8781, 0x86A5, 0x8162, 0x8162}},  // ┃
    {0x84AE, {0x8783, 0x86BD, 0x8145, 0x8145}},  // ┛
    {0x84AF, {0x8782, 0x86B9, 0x8145, 0x8145}},  // ┗
    {0x84BB, {0x8688, 0x86D2, 0x815C, 0x815C}},  // ┰
};

TEST_F(GlyphsTest, EveryStyleOfAPieceFollowsTheShapeTableAtTheSameWidth) {
    for (const PieceCase& c : Pieces) {
        SCOPED_TRACE(c.name);
        const PieceTable& t = *c.table;
        ASSERT_EQ(t[0], c.jis);
        // The sizes are settled first because the loop below reads all four entries at the same
        // offsets, and a shorter one would be read past its end.
        for (std::string_view text : t) ASSERT_EQ(text.size(), c.bytes);
        for (std::size_t i = 0; i < c.bytes; i += 2) {
            ASSERT_EQ(charLength(t[0], i), 2u);
            const std::uint16_t jis = charCode(t[0], i);
            const auto shape = Shapes.find(jis);
            // Ordinary characters (spaces, 名前, 時間, 分, 秒) are the same in every style.
            Shape same{jis, jis, jis, jis};
            // Both operands are lvalues, so s refers to the map's entry or to same without a copy,
            // which is why same is a named variable.
            const Shape& s = shape != Shapes.end() ? shape->second : same;
            EXPECT_EQ(charCode(t[1], i), s.oasys) << i;
            EXPECT_EQ(charCode(t[2], i), s.nec) << i;
            // Only ┬ and ┴ depend on boardPiece: 0x84A6 must become 0x815C in TopJoinPiece but
            // 0x8145 in NameBoxTop.
            EXPECT_EQ(charCode(t[3], i), c.boardPiece ? s.pseudoOnBoard : s.pseudoOnBox) << i;
        }
    }
}

TEST_F(GlyphsTest, PieceFollowsTheLineStyleAndFallsBackToJis) {
    const struct {
        std::uint16_t style;
        std::size_t index;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 0}, {5, 0}, {65535, 0}};
    // Styles 1 to 4 select entry style - 1. The values 0, 5 and 65535, the largest the field
    // holds, must give entry 0 rather than an index outside the table.
    for (const auto& c : cases) {
        settings.lineStyle = c.style;
        EXPECT_EQ(piece(PairBottomPiece), PairBottomPiece[c.index]) << c.style;
    }
}

TEST_F(GlyphsTest, FullWidthDigitsAndABlankForAnythingElse) {
    for (int d = 0; d <= 9; ++d) {
        // The Shift-JIS full-width digits run on from 0x82 0x4F, so 3 is 0x82 0x52. The cast is
        // needed because braces refuse to narrow an int to char.
        const std::string expected{'\x82', static_cast<char>(0x4F + d)};
        EXPECT_EQ(fullWidthDigit(d), expected) << d;
    }
    EXPECT_EQ(fullWidthDigit(0), "０"_sj);
    EXPECT_EQ(fullWidthDigit(-1), "　"_sj);
    EXPECT_EQ(fullWidthDigit(10), "　"_sj);
}

// The big digits as they read on screen: "#" a column under a square, "." a blank column.
const char* const BigDigitPicture[10][5] = {
    {"...####..", ".##....##", ".##....##", ".##....##", "...####.."},
    {"....##...", "..####...", "....##...", "....##...", "..######."},
    {"..######.", ".......##", "...####..", "..##.....", ".########"},
    {"..######.", ".......##", "....####.", ".......##", "..######."},
    {"...####..", "..##.##..", ".##..##..", ".########", ".....##.."},
    {"..######.", "..##.....", "..######.", ".......##", "..######."},
    {"..####...", ".##......", ".######..", ".##....##", "..######."},
    {".########", ".##....##", "......##.", ".....##..", "....##..."},
    {"..######.", ".##....##", "..######.", ".##....##", "..######."},
    {"..######.", ".##....##", "...######", ".......##", "....####."},
};

// BigDigitGlyphs is flat: an empty entry 0, then five rows per digit, so row r of digit d is at 5
// * d + r and the last row of 9 at 50. The picture's rows count from 0, hence r - 1.
TEST_F(GlyphsTest, BigDigitsReadAsTheirPicture) {
    EXPECT_TRUE(BigDigitGlyphs[0].empty());
    for (int d = 0; d <= 9; ++d) {
        for (int r = 1; r <= 5; ++r) {
            const std::string_view glyph = BigDigitGlyphs[5 * d + r];
            ASSERT_EQ(glyph.size(), 9u) << d << "." << r;
            std::string drawn;
            for (std::size_t i = 0; i < glyph.size(); i += charLength(glyph, i)) {
                const std::uint16_t code = charCode(glyph, i);
                // A plain space is one byte and one column, the full-width space and ■ two of
                // each, so nine bytes draw nine columns. Another code turns into "?", which no
                // picture contains, and so fails the comparison.
                drawn += code == ' ' ? "." : code == 0x8140 ? ".." : code == 0x81A1 ? "##" : "?";
            }
            EXPECT_EQ(drawn, BigDigitPicture[d][r - 1]) << d << "." << r;
        }
    }
    EXPECT_EQ(BigDigitGlyphs[5 * 3 + 3], "    ■■ "_sj);
}

}  // namespace
}  // namespace daxo
