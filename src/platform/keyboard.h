// Keyboard input: key codes, escape-sequence translation and the line editor.
#pragma once

#include <cstdint>
#include <string>

namespace daxo {

struct KeyboardState {
    std::uint16_t lastKey = 0;
    std::uint16_t pushedBack = 0;
};
extern KeyboardState keyboard;

// The code of the last key read; 0 after a poll that found none.
inline std::uint16_t& lastKey = keyboard.lastKey;

bool pollKey();
std::uint16_t waitKey();
void translateSpecialKey();
void pushBackKey(std::uint16_t code);
// Drops every key typed ahead, as each prompt does before it reads.
void flushKeys();
std::string inputLine(int width);

}  // namespace daxo
