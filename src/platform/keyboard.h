// Keyboard input: key codes, escape-sequence translation and the line editor.
#pragma once

#include <cstdint>
#include <string>

#include "platform/waiting.h"

namespace daxo {

struct KeyboardState {
    std::uint16_t lastKey = 0;
    std::uint16_t pushedBack = 0;
    bool closingEscapeGiven = false;  // the last look at the keys after the close gave ESC
};
extern KeyboardState keyboard;

// The code of the last key read; 0 after a poll that found none.
inline std::uint16_t& lastKey = keyboard.lastKey;

// `where` is the place the program looks from, which tells its waiting loops apart (waiting.h).
bool pollKey(waiting::LookPlace where = waiting::LookPlace::here());
std::uint16_t waitKey();
void translateSpecialKey();
void pushBackKey(std::uint16_t code);
// Drops every key typed ahead, as each prompt does before it reads.
void flushKeys();
std::string inputLine(int width);

}  // namespace daxo
