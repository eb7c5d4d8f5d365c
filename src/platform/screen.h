// Screen output: bytes and the escape sequences of the DOS console.
#pragma once

#include <cstdint>
#include <string_view>

namespace daxo {

enum class Style {
    Reverse,
    Red,
    Green,
    Yellow,
    Magenta,
    Cyan,
    BrightWhite,
    BrightGreen,
    BrightYellow,
    BrightMagenta,
    BrightCyan,
    OnRed,
    OnGreen,
    OnMagenta,
    BrightOnWhite,
    BrightOnRed,
    BrightOnMagenta,
    BrightOnYellow,
    BrightOnCyan,
};

// The escape sequence of a style: reverseColourMode 1 draws true backgrounds,
// 0 the foreground colour in reverse video.
std::string_view styleSequence(Style style, int reverseColourMode);
// The settings flag that printStyled follows (the platform does not own it).
void useColourModeOf(const std::uint16_t& reverseColourMode);

struct ScreenPlace {
    int row, column;
};

void locate(int row, int column);
inline void locate(ScreenPlace place) { locate(place.row, place.column); }
// The cursor waits at the start of row 22, the row a game builds on, out of the way of its cells.
void parkCursor();
void clearScreen();
void printText(std::string_view text);
void printNumber(std::int32_t number);
void printSpaces(int count);
void newLine();
void beep();
void printStyled(Style style, std::string_view text);

}  // namespace daxo
