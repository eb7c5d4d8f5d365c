// The window's keys as the DOS key bytes the terminal gives for the same keys.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace daxo {

// The key bytes of a key pressed in the window: the keys without a character
// by name, Ctrl with a letter as its control code (Ctrl-C is 3), Alt with a key
// as a key the game has no use for.  Empty for a key whose character comes as
// typed text, and for the window's own keys (Alt+Enter, F11).
std::string windowKeyBytes(SDL_Keycode sym, std::uint16_t modifiers);
// True for the keys that switch full screen on and off.
bool isFullScreenKey(SDL_Keycode sym, std::uint16_t modifiers);

// The key bytes of text typed in the window (an input method's too).
std::string windowTextBytes(std::string_view utf8);

}  // namespace daxo
