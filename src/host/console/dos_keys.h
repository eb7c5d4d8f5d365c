// The keys that type no character, named as every host knows them, and the
// bytes a DOS console delivered for each: the cursor keys and f1 … f5 as ESC
// and a letter, Enter, Tab, BS and ESC as their control codes, Delete as DEL.
// A key the game has no use for (f6 … f10, Home, Insert …) arrives as two
// ESCs, which the game reads as ESC and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace daxo {

enum class DosKey {
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Home,
    End,
    Insert,
    Delete,
    PageUp,
    PageDown,
    Backspace,
    Tab,
    Escape,
    Enter,
};

// The key bytes of the key, as readKeyByte gives them one by one.
std::string_view dosKeyBytes(DosKey key);

// What any other key without a character gives.
inline constexpr std::string_view OtherKeyBytes = "\x1b\x1b";

// Appends the key bytes of a typed character: its Shift-JIS code, one byte or
// two; U+007F, which today's Backspace keys send, is the DOS backspace; a
// character no key of the DOS machine types gives nothing.
void appendTypedCharacter(std::string& keys, char32_t u);

// The key bytes of text typed (an input method's too), in UTF-8.  Enter, Tab
// and the other control keys come as keys, not as text: control characters
// give nothing, as does malformed UTF-8.
std::string typedTextBytes(std::string_view utf8);

}  // namespace daxo
