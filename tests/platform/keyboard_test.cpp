/*
 * Feeds raw key bytes to the host and checks the codes and edited lines that come out. Key codes
 * travel through the shared lastKey, and inputLine is checked by its result as well as by what it
 * leaves on the screen.
 */
#include "platform/keyboard.h"

#include "support/harness.h"

namespace daxo {
namespace {

class KeyboardTest : public DaxoTest {
protected:
    // The code pollKey and translateSpecialKey give for these key bytes.
    std::uint16_t translated(std::string_view bytes) {
        // waitKey puts the code in lastKey, and translateSpecialKey then rewrites it there, so the
        // order matters.
        host.press(bytes);
        waitKey();
        translateSpecialKey();
        return lastKey;
    }
};

TEST_F(KeyboardTest, EscapeSequencesBecomeGameCodes) {
    // The NUL case gives its length, since a view made from a C string would end before it.
    struct Case {
        std::string_view bytes;
        std::uint16_t code;
    } cases[] = {
        {"\x1b", 27},      {"\x1bH", 30},
        {"\x1bP", 31},     {"\x1bK", 29},
        {"\x1bM", 28},     {"\x1b\x1b", 27},
        {"\x1bS", '1'},    {"\x1bT", '2'},
        {"\x1bU", '3'},    {"\x1bV", '4'},
        {"\x1bW", '5'},    {"\x1bx", 27},
        {"\x7f", 27},      {std::string_view("\0", 1), 27},
        {"a", 'a'},        {"\xb1", 0xB1},
        {"７"_sj, 0x8256},
    };
    for (const Case& c : cases) EXPECT_EQ(translated(c.bytes), c.code) << toUtf8(c.bytes);
    // ESC x consumed the x: nothing is left.
    EXPECT_FALSE(pollKey());
    EXPECT_EQ(lastKey, 0);
}

TEST_F(KeyboardTest, PushedBackKeyComesFirstAndZeroIsIgnored) {
    host.type("b");
    // Zero is what lastKey holds when no key waits, so it must not count as a key.
    pushBackKey(0);
    pushBackKey(0x8250);
    EXPECT_EQ(waitKey(), 0x8250);
    EXPECT_EQ(waitKey(), 'b');
}

TEST_F(KeyboardTest, InputLineKeepsToItsWidth) {
    host.type("123456789\r");
    EXPECT_EQ(inputLine(7), "1234567");
    EXPECT_EQ(host.screen.text(1, 1, 9), "1234567  ");
    EXPECT_EQ(host.screen.cursorRow(), 2);
}

TEST_F(KeyboardTest, InputLineTabAddsSpacesToTheNextStopOnlyWhenTheyFit) {
    // A tab needs 8 spaces on the empty line and 6 after "ab", too many for width 7. Width 12 has
    // room for the six.
    host.press(keys::Tab).type("ab").press(keys::Tab).press(keys::Enter);
    EXPECT_EQ(inputLine(7), "ab");
    host.type("ab").press(keys::Tab).type("c").press(keys::Enter);
    EXPECT_EQ(inputLine(12), "ab      c");
}

TEST_F(KeyboardTest, InputLineBackspaceRemovesAWholeDoubleByteCharacter) {
    host.type("1名"_sj).press("\b").type("2").press(keys::Enter);
    EXPECT_EQ(inputLine(7), "12");
    // Two columns are wiped, one for each byte of the character.
    EXPECT_NE(host.output.find("\b \b\b \b"), std::string::npos);
}

TEST_F(KeyboardTest, InputLineDropsADoubleByteCharacterThatDoesNotFit) {
    // Three bytes and two make five, so no half character is kept.
    host.type("123名"_sj).press(keys::Enter);
    EXPECT_EQ(inputLine(4), "123");
}

TEST_F(KeyboardTest, InputLineControlXAndEscapeEmptyTheLine) {
    host.type("123").press("\x18").type("45").press(keys::Enter);
    EXPECT_EQ(inputLine(7), "45");
    // Esc also ends the input, while Ctrl-X goes on with an empty line.
    host.type("123").press(keys::Esc);
    EXPECT_EQ(inputLine(7), "");
    EXPECT_EQ(host.screen.text(2, 1, 3), "   ");
}

TEST_F(KeyboardTest, InputLineSwallowsCursorKeysAndIgnoresControlCodes) {
    host.type("1").press(keys::Right).press("\x03").type("2").press(keys::Enter);
    EXPECT_EQ(inputLine(7), "12");
}

}  // namespace
}  // namespace daxo
