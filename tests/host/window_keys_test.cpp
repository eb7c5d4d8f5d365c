/*
 * Checks that keys and text arriving through SDL become the same program input as they would from
 * a terminal. The expected side is not written out for each key: fromTerminal() runs the bytes
 * xterm sends through the terminal's own KeyDecoder, and the window's functions must give an equal
 * result. Keys and typed text take separate paths in the window, windowKeyBytes() and
 * windowTextBytes(), so a key that types a character must give nothing on the first.
 */
#include "host/window/window_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "host/terminal/key_decoder.h"

namespace daxo {
namespace {

// What the terminal host delivers for these bytes from the terminal.
std::string fromTerminal(std::string_view bytes) {
    // The tick moves the clock on to the escape timeout. Without it a lone escape byte could still
    // be waiting for the rest of a sequence, and the Escape case would have nothing to compare.
    KeyDecoder d;
    d.feed(bytes, 0);
    d.tick(KeyDecoder::EscapeTimeoutMs);
    std::string out;
    // A negative value means no byte is left. Zero is a real byte, the one Ctrl-Space gives, so
    // the loop must not stop on it.
    for (int b; (b = d.nextKeyByte()) >= 0;) out += static_cast<char>(b);
    return out;
}

TEST(WindowKeys, EachKeyGivesTheBytesTheTerminalGivesForIt) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        std::uint16_t modifiers;
        std::string terminal;  // what xterm sends for the key
    };
    // Ctrl-Space needs a string built with a length of 1, since a literal holding only NUL would
    // convert to an empty string.
    const Case cases[] = {
        {"up", SDLK_UP, 0, "\x1b[A"},
        {"down", SDLK_DOWN, 0, "\x1b[B"},
        {"right", SDLK_RIGHT, 0, "\x1b[C"},
        {"left", SDLK_LEFT, 0, "\x1b[D"},
        {"Shift-left", SDLK_LEFT, KMOD_LSHIFT, "\x1b[1;2D"},
        {"f1", SDLK_F1, 0, "\x1bOP"},
        {"f3", SDLK_F3, 0, "\x1bOR"},
        {"f5", SDLK_F5, 0, "\x1b[15~"},
        {"f6", SDLK_F6, 0, "\x1b[17~"},
        {"f10", SDLK_F10, 0, "\x1b[21~"},
        {"Home", SDLK_HOME, 0, "\x1b[H"},
        {"End", SDLK_END, 0, "\x1b[F"},
        {"Insert", SDLK_INSERT, 0, "\x1b[2~"},
        {"Delete", SDLK_DELETE, 0, "\x1b[3~"},
        {"Page Up", SDLK_PAGEUP, 0, "\x1b[5~"},
        {"Backspace", SDLK_BACKSPACE, 0, "\x7f"},
        {"Tab", SDLK_TAB, 0, "\t"},
        {"Escape", SDLK_ESCAPE, 0, "\x1b"},
        {"Enter", SDLK_RETURN, 0, "\r"},
        {"keypad Enter", SDLK_KP_ENTER, 0, "\r"},
        {"keypad Enter, NumLock on", SDLK_KP_ENTER, KMOD_NUM, "\r"},
        // The keypad with NumLock off gives the keys under its digits.
        {"keypad 8, NumLock off", SDLK_KP_8, 0, "\x1b[A"},
        {"keypad 2, NumLock off", SDLK_KP_2, 0, "\x1b[B"},
        {"keypad 6, NumLock off", SDLK_KP_6, 0, "\x1b[C"},
        {"keypad 4, NumLock off", SDLK_KP_4, 0, "\x1b[D"},
        {"keypad 7, NumLock off", SDLK_KP_7, 0, "\x1b[H"},
        {"keypad 1, NumLock off", SDLK_KP_1, 0, "\x1b[F"},
        {"keypad 9, NumLock off", SDLK_KP_9, 0, "\x1b[5~"},
        {"keypad 0, NumLock off", SDLK_KP_0, 0, "\x1b[2~"},
        {"keypad point, NumLock off", SDLK_KP_PERIOD, 0, "\x1b[3~"},
        {"Ctrl-C", SDLK_c, KMOD_LCTRL, "\x03"},
        {"Ctrl-Space", SDLK_SPACE, KMOD_RCTRL, std::string(1, '\0')},
        {"Alt-x", SDLK_x, KMOD_LALT, "\x1bx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowKeyBytes(c.sym, c.modifiers), fromTerminal(c.terminal)) << c.name;
}

// Alt with Enter and F11 switch the window to full screen and must not reach the program as input
// as well.
TEST(WindowKeys, KeysOfTheWindowAndKeysThatTypeTextGiveNoKeyBytes) {
    EXPECT_TRUE(isFullScreenKey(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(isFullScreenKey(SDLK_F11, 0));
    EXPECT_FALSE(isFullScreenKey(SDLK_RETURN, 0));
    EXPECT_EQ(windowKeyBytes(SDLK_RETURN, KMOD_RALT), "");
    EXPECT_EQ(windowKeyBytes(SDLK_F11, 0), "");
    // Their characters come as text.
    EXPECT_EQ(windowKeyBytes(SDLK_a, 0), "");
    // Were these to give key bytes too, a typed character would arrive twice, once as a key and
    // once as text.
    EXPECT_EQ(windowKeyBytes(SDLK_5, KMOD_LSHIFT), "");
    EXPECT_EQ(windowKeyBytes(SDLK_LSHIFT, KMOD_LSHIFT), "");
    EXPECT_EQ(windowKeyBytes(SDLK_KP_4, KMOD_NUM), "") << "the keypad's digits with NumLock on";
}

TEST(WindowKeys, TypedTextIsShiftJisAsFromTheTerminal) {
    // An input method's full-width digit, half-width katakana, a kanji, the
    // wave dash in both forms, characters with no code.
    for (const char* text : {"a1 ", "５", "ｼｾ", "桁", "\u301c\uff5e", "a\u00e9b😀c", "\x7f"})
        EXPECT_EQ(windowTextBytes(text), fromTerminal(text)) << text;
    // The loop above only shows that two conversions agree, which two empty results would do as
    // well. This pins the actual Shift-JIS bytes.
    EXPECT_EQ(windowTextBytes("５"), "\x82\x54");
    EXPECT_EQ(windowTextBytes("\r\t"), "");  // Enter and Tab are keys in the window
}

}  // namespace
}  // namespace daxo
