/*
 * Covers number reading, the fixed-capacity TextBuffer, the command tail and the conversion to
 * Shift JIS. Buffer operations count characters but capacities count bytes, so many cases mix
 * single-byte and double-byte text. An overflow leaves the buffer as it was and goes to a handler
 * that is shared between tests, which is why one fixture swaps it and puts it back.
 */
#include "platform/text.h"

#include <optional>
#include <utility>
#include <vector>

#include "support/harness.h"

namespace daxo {
namespace {

TEST(TextToNumber, ReadsDigitsSignsAndFullWidthForms) {
    // A text that is refused reads as 0, with no partial value: "12a" does not give 12. 2147483648
    // wraps to the lowest 32-bit value, spelled as a subtraction because 2147483648 does not fit
    // an int.
    struct Case {
        std::string_view text;
        std::int32_t value;
        bool ok;
    } cases[] = {
        {"", 0, false},        {"12a", 0, false},    {" 5", 0, false},
        {"－３"_sj, -3, true}, {"1200", 1200, true}, {"-", 0, false},
        {"１２"_sj, 12, true}, {"-0", 0, true},      {"2147483648", -2147483647 - 1, true},
    };
    for (const Case& c : cases) {
        NumberReading r = textToNumber(c.text);
        EXPECT_EQ(r.ok, c.ok) << toUtf8(c.text);
        EXPECT_EQ(r.value, c.value) << toUtf8(c.text);
    }
}

TEST(NumberIn, TakesPlainDigitsWithinTheRangeOnly) {
    // Both ends of 4 to 29 count as inside. Length matters beside value: "007" and "0000000007"
    // both mean 7, but the ten digits are refused. Unlike textToNumber, this takes no full-width
    // digits.
    struct Case {
        std::string_view text;
        std::optional<int> value;
    } cases[] = {
        {"4", 4},
        {"29", 29},
        {"3", std::nullopt},
        {"30", std::nullopt},
        {"007", 7},
        {"", std::nullopt},
        {"0000000007", std::nullopt},
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"１２"_sj, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(numberIn(c.text, 4, 29), c.value) << toUtf8(c.text);
}

// Counts the overflows of one test instead of failing it.
class TextOverflowTest : public ::testing::Test {
protected:
    // Static, so that the handler can reach it without capturing the fixture; SetUp must therefore
    // clear what an earlier test left.
    static inline std::vector<std::pair<std::size_t, std::size_t>> overflows;
    void SetUp() override {
        overflows.clear();
        onTextOverflow(
            [](std::size_t capacity, std::size_t needed) { overflows.emplace_back(capacity, needed); });
    }
    // Without this, later tests would have their overflows recorded here instead of failing.
    void TearDown() override { onTextOverflow(failOnTextOverflow); }
};

TEST_F(TextOverflowTest, AnAssignmentOrAppendThatDoesNotFitChangesNothingAndIsReported) {
    TextBuffer b(120);
    b = "previous";
    b = std::string(121, 'x');
    EXPECT_EQ(b, "previous");
    b = std::string(115, 'y');
    // 115 and 6 make 121, one too many; the five bytes below fill the buffer exactly. The handler
    // gets the whole size needed, not the size of the added part.
    b += "123456";
    EXPECT_EQ(b.size(), 115u);
    b += "12345";
    EXPECT_EQ(b.size(), 120u);
    using Overflow = std::pair<std::size_t, std::size_t>;
    EXPECT_EQ(overflows, (std::vector<Overflow>{{120, 121}, {120, 121}}));
}

TEST_F(TextOverflowTest, AssigningAnotherBufferCopiesTextNotCapacity) {
    TextBuffer timer(7), line(120);
    timer = "1234   ";
    line = timer;
    line += " and more than seven bytes";
    EXPECT_EQ(line, "1234    and more than seven bytes");
    timer = line;
    EXPECT_EQ(timer, "1234   ") << "too long for seven bytes: unchanged";
    EXPECT_EQ(overflows.size(), 1u);
}

TEST(TakeToken, StopsAtEverySeparatorAndLeavesItInTheBuffer) {
    TextBuffer b(120);
    b = "  19　　　（桁数"_sj;
    EXPECT_EQ(takeToken(b), "19");
    EXPECT_EQ(b, "　　　（桁数"_sj);

    b = "a,b､c　d、e，f\tg"_sj;
    std::string tokens;
    // The separator left in front is skipped by the next call, so an empty token means that the
    // buffer has run out.
    for (std::string t = takeToken(b); !t.empty(); t = takeToken(b)) tokens += t + "|";
    EXPECT_EQ(tokens, "a|b|c|d|e|f|g|");
    EXPECT_EQ(takeToken(b), "");
}

TEST(TextOperations, CountCharactersNotBytes) {
    TextBuffer b(20);
    b = "ab名前cd"_sj;
    // Three characters here are four bytes. headOf and tailOf leave the buffer alone; the take
    // calls below shorten it.
    EXPECT_EQ(headOf(b, 3), "ab名"_sj);
    EXPECT_EQ(tailOf(b, 3), "前cd"_sj);
    EXPECT_EQ(takeHead(b, 2), "ab");
    EXPECT_EQ(takeTail(b, 1), "d");
    dropTail(b, 1);
    EXPECT_EQ(b, "名前"_sj);
    EXPECT_EQ(takeHead(b, 9), "名前"_sj);
    EXPECT_TRUE(b.empty());
}

TEST(PadToCapacity, FillsFreedFrontRoomWithSpacesThenTheRight) {
    TextBuffer b(7);
    b = "1234";
    padToCapacity(b);
    EXPECT_EQ(b, "1234   ");
    b = "/L1500";
    // Taking "/L" frees two bytes in front of "1500". Padding fills those two first and then the
    // one byte left at the right, 2 + 4 + 1 = 7.
    takeHead(b, 2);
    padToCapacity(b);
    EXPECT_EQ(b, "  1500 ");
}

TEST(CommandTail, DropsOneLeadingSpaceAndKeepsAtMost128Bytes) {
    setCommandTail(" /L1000 /b");
    EXPECT_EQ(commandLine, "/L1000 /b");
    setCommandTail(std::string(200, 'x'));
    EXPECT_EQ(commandLine.size(), 128u);
}

TEST(DigitValue, TakesHalfAndFullWidthDigitsOnly) {
    EXPECT_EQ(digitValue('0').value, 0);
    EXPECT_EQ(digitValue('9').value, 9);
    EXPECT_EQ(digitValue(0x824F).value, 0);
    EXPECT_EQ(digitValue(0x8258).value, 9);
    // The direct neighbours of both digit ranges.
    for (std::uint16_t code :
         {std::uint16_t{'/'}, std::uint16_t{':'}, std::uint16_t{0x824E}, std::uint16_t{0x8259}})
        EXPECT_FALSE(digitValue(code).ok) << code;
}

TEST(Sjis, TricksyCharactersHaveTheirJisBytes) {
    EXPECT_EQ("〜"_sj, "\x81\x60");  // wave dash
    EXPECT_EQ("－"_sj, "\x81\x7C");
    EXPECT_EQ("−"_sj, "\x81\x7C");  // minus sign, typed either way
    EXPECT_EQ("―"_sj, "\x81\x5C");
    EXPECT_EQ("ﾌｧｲﾙ"_sj, "\xCC\xA7\xB2\xD9");
    // The full-width tilde shares its code with the wave dash above, so the conversion cannot be
    // undone one to one.
    EXPECT_EQ(sjisFromUnicode(U'～'), 0x8160);
    EXPECT_EQ(sjisFromUnicode(U'\\'), '\\');
    EXPECT_EQ(sjisFromUnicode(U'😀'), -1);
}

}  // namespace
}  // namespace daxo
