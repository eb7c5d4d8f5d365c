// The mouse, as the game's mouse driver offered it.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/waiting.h"

namespace daxo {

// mouseX counts MouseReport::UnitsPerColumn units a text column; the first
// unit of column c (from 1):
constexpr int mouseUnitOfColumn(int column) { return MouseReport::UnitsPerColumn * (column - 1); }

struct MouseDriverState {
    bool initialised = false;
    std::uint16_t mouseX = 0;
    std::uint16_t mouseY = 0;
};
extern MouseDriverState mouseDriver;

inline std::uint16_t& mouseX = mouseDriver.mouseX;
inline std::uint16_t& mouseY = mouseDriver.mouseY;

// The driver as before its first use.
void resetMouseDriver();
void mouseInit();
void mouseEnd();
void mouseCursor(int mode);  // 0 shows the pointer (reporting on), 1 hides it
// 1 left button alone, 2 right button alone, 0 otherwise.  `where`: the place
// the program looks from, as for pollKey.
int mouseRead(waiting::LookPlace where = waiting::LookPlace::here());
bool mouseLeftDown(waiting::LookPlace where = waiting::LookPlace::here());
bool mouseRightDown(waiting::LookPlace where = waiting::LookPlace::here());

}  // namespace daxo
