/*
 * Turns SDL key symbols and typed text into the bytes the DOS game reads from its keyboard. A key
 * press is tried in turn as a full-screen key, a named key, a keypad key and a Ctrl or Alt
 * combination, and the first match decides. An empty result means the press itself gives the game
 * nothing; a plain letter ends so, and its character arrives separately through the text function.
 * No state is kept between calls.
 */
#include "host/window/window_keys.h"

#include <SDL.h>

#include <optional>

#include "host/console/dos_keys.h"

namespace daxo {

namespace {

std::optional<DosKey> dosKeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_UP:
            return DosKey::Up;
        case SDLK_DOWN:
            return DosKey::Down;
        case SDLK_LEFT:
            return DosKey::Left;
        case SDLK_RIGHT:
            return DosKey::Right;
        case SDLK_F1:
            return DosKey::F1;
        case SDLK_F2:
            return DosKey::F2;
        case SDLK_F3:
            return DosKey::F3;
        case SDLK_F4:
            return DosKey::F4;
        case SDLK_F5:
            return DosKey::F5;
        case SDLK_F6:
            return DosKey::F6;
        case SDLK_F7:
            return DosKey::F7;
        case SDLK_F8:
            return DosKey::F8;
        case SDLK_F9:
            return DosKey::F9;
        case SDLK_F10:
            return DosKey::F10;
        case SDLK_HOME:
            return DosKey::Home;
        case SDLK_END:
            return DosKey::End;
        case SDLK_INSERT:
            return DosKey::Insert;
        case SDLK_DELETE:
            return DosKey::Delete;
        case SDLK_PAGEUP:
            return DosKey::PageUp;
        case SDLK_PAGEDOWN:
            return DosKey::PageDown;
        // Kept as the original had it: docs/faithful.md, "The Backspace key".
        case SDLK_BACKSPACE:
            return DosKey::Backspace;
        case SDLK_TAB:
            return DosKey::Tab;
        case SDLK_ESCAPE:
            return DosKey::Escape;
        // Both Enter keys give the same bytes, whatever NumLock says.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return DosKey::Enter;
        default:
            return std::nullopt;
    }
}

// The keypad with NumLock off: the keys printed under its digits.  With
// NumLock on, its digits come as typed text.
std::optional<DosKey> keypadKeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_KP_8:
            return DosKey::Up;
        case SDLK_KP_2:
            return DosKey::Down;
        case SDLK_KP_4:
            return DosKey::Left;
        case SDLK_KP_6:
            return DosKey::Right;
        case SDLK_KP_7:
            return DosKey::Home;
        case SDLK_KP_1:
            return DosKey::End;
        case SDLK_KP_9:
            return DosKey::PageUp;
        case SDLK_KP_3:
            return DosKey::PageDown;
        case SDLK_KP_0:
            return DosKey::Insert;
        case SDLK_KP_PERIOD:
            return DosKey::Delete;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool isFullScreenKey(SDL_Keycode sym, std::uint16_t modifiers) {
    // Alt counts only with the main Enter: Alt with the keypad's Enter still reaches the game as
    // Enter. F11 counts under any modifiers.
    return (sym == SDLK_RETURN && (modifiers & KMOD_ALT)) || sym == SDLK_F11;
}

std::string windowKeyBytes(SDL_Keycode sym, std::uint16_t modifiers) {
    const bool alt = modifiers & KMOD_ALT, ctrl = modifiers & KMOD_CTRL;
    // Must come before the named keys, or Alt+Enter would also type Enter into the game.
    if (isFullScreenKey(sym, modifiers)) return {};
    if (std::optional<DosKey> named = dosKeyOf(sym)) return std::string(dosKeyBytes(*named));
    // With NumLock on, keypad 8 falls through to the empty result, so it isn't taken both as Up
    // and as the digit.
    if (!(modifiers & KMOD_NUM))
        if (std::optional<DosKey> keypad = keypadKeyOf(sym)) return std::string(dosKeyBytes(*keypad));
    // As a terminal in raw mode sends them.
    if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z)
        return std::string(1, static_cast<char>(sym - SDLK_a + 1));
    // One zero byte, not an empty string, which would mean no key.
    if (ctrl && !alt && sym == SDLK_SPACE) return std::string(1, '\0');
    // Codes 32 to 126, whichever key it is, give the same bytes. Ctrl and Alt together give none.
    if (alt && !ctrl && sym >= SDLK_SPACE && sym < SDLK_DELETE) return std::string(OtherKeyBytes);
    return {};
}

std::string windowTextBytes(std::string_view utf8) { return typedTextBytes(utf8); }

}  // namespace daxo
