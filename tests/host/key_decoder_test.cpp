/*
 * Checks how a terminal's input bytes become DOS key bytes and mouse states, with the time passed
 * in as plain numbers so that no test has to wait. Bytes go in through feed, tick moves the time
 * on and settles an ESC still waiting, and results come out through nextKeyByte, nextMouseState or
 * takeCursorReport. The table cases go through decode, which makes a fresh decoder for each. Other
 * tests keep one decoder over several feeds, because what they check is the state it carries
 * between reads.
 */
#include "host/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "common/sjis.h"
#include "host/console/unicode_text.h"

namespace daxo {
namespace {

// The first moment at which a waiting ESC, fed at time 0, counts as typed alone; one millisecond
// earlier it is still held back.
constexpr long long Later = KeyDecoder::EscapeTimeoutMs;

// Every key byte the decoder has ready.
std::string keysOf(KeyDecoder& d) {
    std::string out;
    // Stops at a negative value and not at 0, so the byte of the NUL case is kept.
    for (int b; (b = d.nextKeyByte()) >= 0;) out += static_cast<char>(b);
    return out;
}

// Feeds the bytes at time 0 and lets the escape timeout pass.
std::string decode(std::string_view bytes) {
    KeyDecoder d;
    d.feed(bytes, 0);
    d.tick(Later);
    return keysOf(d);
}

struct Case {
    const char* name;
    // Strings and not char pointers, since the NUL case would otherwise end before its first byte.
    std::string in;
    std::string keys;
};

// GoogleTest finds this by argument lookup and prints the name, where it would otherwise dump the
// raw bytes of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyDecoding : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoding, GivesTheDosKeyBytes) {
    const Case& c = GetParam();
    EXPECT_EQ(decode(c.in), c.keys) << c.name;
}

const std::string Esc = "\x1b";
// What the table expects for a key that has no code of its own here, such as Alt with a letter, F6
// or Home. The two bytes come out together, so one unknown key does not look like a lone ESC.
const std::string EscEsc = "\x1b\x1b";

// Several cases end in a plain letter to show where the decoder picks up again: "a\xe3\x81z" loses
// the unfinished character but keeps "z". In the legacy mouse case the three bytes after ESC [ M,
// a space and two "!", belong to the report, and "q" is the first key after it. ESC before "あ"
// stays an ESC followed by the character, unlike ESC before an ASCII letter, which gives ESC ESC.
INSTANTIATE_TEST_SUITE_P(
    Terminal, KeyDecoding,
    ::testing::Values(
        Case{"lone ESC", Esc, Esc}, Case{"plain keys", "a1\r\t ", "a1\r\t "},
        Case{"Backspace (127) is the DOS backspace", "\x7f", "\b"},
        Case{"NUL stays 0", std::string(1, '\0'), std::string(1, '\0')}, Case{"Ctrl-C", "\x03", "\x03"},
        Case{"ESC H is Alt-H, not the up key", Esc + "H", EscEsc}, Case{"ESC x is Alt-x", Esc + "x", EscEsc},
        Case{"full-width digit 5", "５", "\x82\x54"}, Case{"half-width katakana", "ｼｾ", "\xbc\xbe"},
        Case{"kanji", "桁", std::string("桁"_sj)}, Case{"wave dash in its JIS form", "\u301c", "\x81\x60"},
        Case{"wave dash in its Windows form", "\uff5e", "\x81\x60"},
        Case{"character without a code", "a\u00e9b😀c", "abc"},
        Case{"stray continuation byte", "a\x80z", "az"}, Case{"truncated sequence", "a\xe3\x81z", "az"},
        Case{"overlong form", "a\xc0\xafz\xe0\x80\xafz", "azz"}, Case{"surrogate", "a\xed\xa0\x80z", "az"},
        Case{"past U+10FFFF", "a\xf4\x90\x80\x80z", "az"}, Case{"byte never in UTF-8", "a\xff\xfez", "az"},
        Case{"up, CSI", Esc + "[A", Esc + "H"}, Case{"down, CSI", Esc + "[B", Esc + "P"},
        Case{"right, CSI", Esc + "[C", Esc + "M"}, Case{"left, CSI", Esc + "[D", Esc + "K"},
        Case{"up, SS3", Esc + "OA", Esc + "H"}, Case{"down, SS3", Esc + "OB", Esc + "P"},
        Case{"right, SS3", Esc + "OC", Esc + "M"}, Case{"left, SS3", Esc + "OD", Esc + "K"},
        Case{"Ctrl-up", Esc + "[1;5A", Esc + "H"}, Case{"Shift-left", Esc + "[1;2D", Esc + "K"},
        Case{"Alt-right, two ESCs", Esc + Esc + "[C", Esc + "M"},
        Case{"modified SS3", Esc + "O5B", Esc + "P"},
        Case{"F1 to F4, SS3", Esc + "OP" + Esc + "OQ" + Esc + "OR" + Esc + "OS",
             Esc + "S" + Esc + "T" + Esc + "U" + Esc + "V"},
        Case{"F1 to F5, CSI ~", Esc + "[11~" + Esc + "[12~" + Esc + "[13~" + Esc + "[14~" + Esc + "[15~",
             Esc + "S" + Esc + "T" + Esc + "U" + Esc + "V" + Esc + "W"},
        Case{"Shift-F1 and Ctrl-F5", Esc + "[1;2P" + Esc + "[15;5~", Esc + "S" + Esc + "W"},
        Case{"F1 and F5, Linux console", Esc + "[[A" + Esc + "[[E", Esc + "S" + Esc + "W"},
        Case{"F6 is some other key", Esc + "[17~", EscEsc}, Case{"Delete is DEL", Esc + "[3~", "\x7f"},
        Case{"Home", Esc + "[H", EscEsc},
        Case{"Insert, End, F10, Page Down: other keys", Esc + "[2~" + Esc + "[F" + Esc + "[21~" + Esc + "[6~",
             EscEsc + EscEsc + EscEsc + EscEsc},
        Case{"unknown sequence, consumed whole", Esc + "[?1;2c" + "x", EscEsc + "x"},
        Case{"over-long parameters", Esc + "[" + std::string(100, '1') + "~z", EscEsc + "z"},
        Case{"sequence cut short by a control code", Esc + "[1;\r", EscEsc + "\r"},
        Case{"unfinished sequence ends after the timeout", Esc + "[1;5", EscEsc},
        Case{"ESC then a character", Esc + "あ", Esc + std::string("あ"_sj)},
        Case{"mouse reports are never keys", Esc + "[<0;10;5M" + Esc + "[<0;10;5m" + Esc + "[<0;1M", ""},
        Case{"legacy mouse report", Esc + "[M !!q", "q"}),
    [](const ::testing::TestParamInfo<Case>& p) {
        std::string n;
        // GoogleTest takes only letters, digits and underscores here, so "up, CSI" becomes
        // "up__CSI". Names must still differ after this, or the suite is refused. The cast is
        // needed because isalnum is undefined for negative values.
        for (char c : std::string(p.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
    KeyDecoder d;
    d.feed("\x1b", 100);
    d.tick(100 + Later - 1);
    EXPECT_FALSE(d.hasKeyBytes());
    d.tick(100 + Later);
    EXPECT_EQ(keysOf(d), "\x1b");
}

TEST(KeyDecoder, SequenceSplitAcrossReadsIsOneKey) {
    KeyDecoder d;
    d.feed("\x1b", 0);
    // The ticks fall between the pieces on purpose: time passing below the limit must not settle
    // the ESC. The last piece makes ESC [ 1 ; 5 C, which is Ctrl-right and gives the same ESC M as
    // the plain arrow.
    d.tick(10);
    d.feed("[", 10);
    d.tick(20);
    d.feed("1;5", 20);
    d.feed("C", 30);
    d.tick(100);
    EXPECT_EQ(keysOf(d), "\x1bM");
}

TEST(KeyDecoder, EscTypedAloneThenALetterLaterAreTwoKeys) {
    KeyDecoder d;
    d.feed("\x1b", 0);
    // This tick settles the ESC before "x" arrives. Had both come within the timeout, they would
    // be Alt-x and give ESC ESC.
    d.tick(Later);
    d.feed("x", Later + 5);
    EXPECT_EQ(keysOf(d), "\x1bx");
}

TEST(KeyDecoder, UtfEightSplitAcrossReads) {
    KeyDecoder d;
    d.feed("\xef\xbc", 0);  // "５" is EF BC 95
    // Two of three bytes are no character yet, and nothing of them may show as a key.
    EXPECT_FALSE(d.hasKeyBytes());
    d.feed("\x95", 1);
    EXPECT_EQ(keysOf(d), "\x82\x54");
}

// The answer to a position request is the terminal's, however late it
// comes (on a busy machine, seconds after the request): it never reaches the
// game as F3, which would start a game at the main menu.  Only the one answer
// is taken, and only in the place asked about.
TEST(KeyDecoder, CursorReportIsTakenOnceAndOnlyWhereExpected) {
    KeyDecoder d;
    // A position report and F3 with a modifier have the same form, ESC [ 1 ; n R, so the place
    // asked about is what tells them apart. Column 5 and row 2 do not fit this request and come
    // out as F3, ESC U, without using the request up; 1;3 fits and ends it.
    d.expectCursorReport(1, 2, 3);
    d.feed("\x1b[1;5R", 10);  // Ctrl-F3: not where the cursor can be
    d.feed("\x1b[2;3R", 20);  // another row
    EXPECT_FALSE(d.takeCursorReport().has_value());
    EXPECT_EQ(keysOf(d), "\x1bU\x1bU");
    d.feed("\x1b[1;3R", 60'000);  // a minute late
    std::optional<CursorReport> report = d.takeCursorReport();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->row, 1);
    EXPECT_EQ(report->column, 3);
    EXPECT_FALSE(d.hasKeyBytes());
    d.feed("\x1b[1;3R", 60'010);  // after the answer it is F3 with Alt again
    EXPECT_FALSE(d.takeCursorReport().has_value());
    EXPECT_EQ(keysOf(d), "\x1bU");
}

TEST(KeyDecoder, CursorReportUnaskedForIsF3) {
    KeyDecoder d;
    d.feed("\x1b[1;2R", 10);
    EXPECT_FALSE(d.takeCursorReport().has_value());
    EXPECT_EQ(keysOf(d), "\x1bU");
}

// --- the mouse ------------------------------------------------------------

std::string sgr(int button, int column, int row, bool release) {
    return "\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) +
           (release ? "m" : "M");
}

TEST(KeyDecoderMouse, PressHeldAndRelease) {
    KeyDecoder d;
    d.feed(sgr(0, 21, 3, false), 0);
    MouseReport s = d.nextMouseState();
    EXPECT_TRUE(s.left);
    EXPECT_FALSE(s.right);
    // The position is the middle of the 8 by 16 pixel cell: column 21 gives 8 * 20 + 4 = 164 and
    // row 3 gives 16 * 2 + 8 = 40.
    EXPECT_EQ(s.x, 8 * 20 + 4);
    EXPECT_EQ(s.y, 16 * 2 + 8);
    // Dragging with the button held (button-event tracking adds 32).
    d.feed(sgr(32, 40, 3, false), 1);
    s = d.nextMouseState();
    EXPECT_TRUE(s.left);
    EXPECT_EQ(s.x, 8 * 39 + 4);
    EXPECT_TRUE(d.nextMouseState().left) << "held until released";
    d.feed(sgr(0, 40, 3, true), 2);
    EXPECT_FALSE(d.nextMouseState().left);
}

TEST(KeyDecoderMouse, RightButtonAndBothButtons) {
    KeyDecoder d;
    d.feed(sgr(2, 1, 1, false), 0);
    MouseReport s = d.nextMouseState();
    EXPECT_TRUE(s.right);
    EXPECT_FALSE(s.left);
    EXPECT_EQ(s.x, 4);
    d.feed(sgr(0, 1, 1, false), 1);
    s = d.nextMouseState();
    EXPECT_TRUE(s.left && s.right);
    // Two releases in one read make two states. The first read sees the right button up and the
    // left still down, the second sees both up.
    d.feed(sgr(2, 1, 1, true) + sgr(0, 1, 1, true), 2);
    s = d.nextMouseState();
    EXPECT_TRUE(s.left && !s.right);
    s = d.nextMouseState();
    EXPECT_FALSE(s.left || s.right);
}

TEST(KeyDecoderMouse, PressAndReleaseBeforeAReadAreBothSeen) {
    KeyDecoder d;
    d.feed(sgr(0, 70, 5, false) + sgr(0, 70, 5, true), 0);
    // Button changes queue up and a read takes one, so a quick click is not lost between two
    // reads. With the queue empty the last state is repeated, which is why the third read is still
    // released.
    EXPECT_TRUE(d.nextMouseState().left);
    EXPECT_FALSE(d.nextMouseState().left);
    EXPECT_FALSE(d.nextMouseState().left);
}

TEST(KeyDecoderMouse, WheelMiddleAndMalformedReportsChangeNoButton) {
    KeyDecoder d;
    // Buttons 64 and 65 are the wheel and 1 is the middle button; the last two reports have one
    // field too few and one too many. They are consumed all the same, so nothing of them is left
    // over as keys.
    d.feed(
        sgr(64, 5, 5, false) + sgr(65, 5, 5, false) + sgr(1, 5, 5, false) + "\x1b[<0;5M" + "\x1b[<0;1;1;1M",
        0);
    MouseReport s = d.nextMouseState();
    EXPECT_FALSE(s.left || s.right);
    EXPECT_FALSE(d.hasKeyBytes());
}

TEST(KeyDecoderMouse, PositionsOutsideTheConsoleAreClampedToIt) {
    KeyDecoder d;
    d.feed(sgr(0, 200, 90, false), 0);
    MouseReport s = d.nextMouseState();
    // Column 200 becomes 80 and row 90 becomes 25, giving 636 and 392, the middle of the last
    // cell.
    EXPECT_EQ(s.x, 8 * 79 + 4);
    EXPECT_EQ(s.y, 16 * 24 + 8);
}

TEST(KeyDecoderMouse, LegacyReports) {
    KeyDecoder d;
    // Button 0 at column 10, row 2, then a release that names no button.
    d.feed(std::string("\x1b[M") + char(32 + 0) + char(32 + 10) + char(32 + 2), 0);
    // Values in this form are sent with 32 added, so column 10 travels as 42. Button code 3 means
    // release, and as it does not say which button, the held left one is let go.
    d.feed(std::string("\x1b[M") + char(32 + 3) + char(32 + 10) + char(32 + 2), 1);
    MouseReport s = d.nextMouseState();
    EXPECT_TRUE(s.left);
    EXPECT_EQ(s.x, 8 * 9 + 4);
    EXPECT_FALSE(d.nextMouseState().left);
}

TEST(KeyDecoderMouse, ResetForgetsHeldAndQueuedStates) {
    KeyDecoder d;
    // Leaves a left press, a left release and a right press unread, with the right button still
    // down. The first read after the reset must show neither the queue nor the held button.
    d.feed(sgr(0, 5, 5, false) + sgr(0, 5, 5, true) + sgr(2, 5, 5, false), 0);
    d.resetMouse();
    MouseReport s = d.nextMouseState();
    EXPECT_FALSE(s.left || s.right);
}

// What arrives while discarding is decoded (so no half of a sequence is left
// over) and dropped; the keys from before it stay.
TEST(KeyDecoder, DiscardingDropsKeysAndClicksButKeepsWhatCameBefore) {
    KeyDecoder d;
    d.feed("1", 0);
    d.setDiscarding(true);
    d.feed("\r5\x1b[A" + sgr(0, 5, 5, false), 1);
    d.feed("\x1b", 2);
    // The tick has to come before discarding ends. An ESC still waiting then would be taken
    // together with the "2" fed later.
    d.tick(2 + Later);  // a lone ESC too
    d.setDiscarding(false);
    EXPECT_EQ(keysOf(d), "1");
    EXPECT_FALSE(d.nextMouseState().left) << "the press under the notice is not held";
    d.feed(std::string("2") + sgr(0, 5, 5, false), 100);
    EXPECT_EQ(keysOf(d), "2");
    EXPECT_TRUE(d.nextMouseState().left);
}

TEST(Utf8ToSjis, ConvertsAndDropsWhatHasNoCode) {
    EXPECT_EQ(utf8ToSjis("/L1000 /ｍ"), std::string("/L1000 /") + std::string("ｍ"_sj));
    // The byte 0xFF and "é" vanish without a substitute, while half-width "ｼ" shrinks from three
    // UTF-8 bytes to the single byte 0xBC.
    EXPECT_EQ(utf8ToSjis("a\xff\u00e9ｼ"), "a\xbc");
}

}  // namespace
}  // namespace daxo
