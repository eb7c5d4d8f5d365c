// The limits of the digit count, and the one rule that brings a count into them.
#pragma once

#include <cstdint>

namespace daxo {

inline constexpr int FewestDigits = 4;
// The widest board the 80 columns of the screen hold: the longest game, the
// most digits made at random, the widest sheet echoed on the screen with its frames.
inline constexpr int LongestPlayable = 19;
// The longest row the digit arrays hold: typed problems and sheets.
inline constexpr int MaxDigits = 29;

// Where a count is brought into range, and so which range holds.
enum class DigitCountRange : std::uint8_t {
    AnyRow,    // FewestDigits … MaxDigits: start-up, a game, typed problems, sheets
    Playable,  // FewestDigits … LongestPlayable: problems made at random, the mouse
};

std::uint16_t clampDigitCount(int count, DigitCountRange range);

}  // namespace daxo
