/*
 * Checks the digit-count field in two stages: the table of ready-made number texts byte by byte,
 * then the settling and drawing of the count. The second test puts a raw count and its two modes
 * into the shared state, draws, settles and draws again, so that showing can be told from storing.
 */
#include "menus/menu_framework.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "support/harness.h"

namespace daxo {
namespace {

class DigitCountFieldTest : public DaxoTest {};

TEST_F(DigitCountFieldTest, NumberTextsAreFourBytesOfFullWidthDigits) {
    EXPECT_EQ(NumberTexts[1], " １ "_sj);
    EXPECT_EQ(NumberTexts[9], " ９ "_sj);
    EXPECT_EQ(NumberTexts[10], "１０"_sj);
    EXPECT_EQ(NumberTexts[99], "９９"_sj);
    for (int n = 1; n <= 99; ++n) {
        const std::string_view text = NumberTexts[static_cast<std::size_t>(n)];
        ASSERT_EQ(text.size(), 4u) << n;
        const std::size_t units = n < 10 ? 1 : 2;
        // The trail byte of a full-width digit is 0x4F plus its value. A single digit has a space
        // in front, so its trail byte is at index 2; for 42 the units are at index 3 and the tens
        // at index 1.
        EXPECT_EQ(static_cast<unsigned char>(text[units + 1]), 0x4F + n % 10) << n;
        if (n >= 10) { EXPECT_EQ(static_cast<unsigned char>(text[1]), 0x4F + n / 10) << n; }
    }
}

TEST_F(DigitCountFieldTest, TheCountIsSettledIntoItsLimitsThenShown) {
    const struct {
        // The lower limit is 4. The upper one is 19 for automatic input with no sheet output (1,
        // 0), else 29. 65535 must end at the upper limit, not at 4 as -1 would.
        std::uint16_t count, inputMode, sheetOutput, shown;
    } cases[] = {
        {3, 0, 0, 4},   {0, 0, 0, 4},   {4, 1, 0, 4},   {19, 1, 0, 19},    {20, 1, 0, 19},
        {29, 1, 2, 29}, {30, 0, 0, 29}, {29, 0, 0, 29}, {65535, 1, 0, 19}, {65535, 0, 1, 29},
    };
    settings.reverseColourMode = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        settings.digitCount = c.count;
        settings.inputMode = c.inputMode;
        sheetOptions.sheetOutput = c.sheetOutput;
        showDigitCount();
        EXPECT_EQ(settings.digitCount, c.count) << "showing changes nothing";
        settleDigitCount();
        EXPECT_EQ(settings.digitCount, c.shown);
        showDigitCount();
        EXPECT_EQ(host.screen.text(15, 46, 4), NumberTexts[c.shown]);
        EXPECT_EQ(host.screen.cell(15, 47).attributes, attributesOf(Style::BrightCyan));
        EXPECT_EQ(host.screen.cursorRow(), 15);
        EXPECT_EQ(host.screen.cursorColumn(), 37);
    }
}

}  // namespace
}  // namespace daxo
