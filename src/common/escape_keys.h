// The keys a DOS console delivered as ESC and a letter: the four cursor keys
// and f1 … f5.  The hosts send them so (host/console/dos_keys.cpp) and the
// game reads them so (translateSpecialKey, platform/keyboard.cpp).
#pragma once

#include <string_view>

namespace daxo::escapeKeys {

inline constexpr char Prefix = '\x1b';

// The letter after the prefix.
inline constexpr char Up = 'H';
inline constexpr char Down = 'P';
inline constexpr char Left = 'K';
inline constexpr char Right = 'M';
inline constexpr char F1 = 'S';
inline constexpr char F2 = 'T';
inline constexpr char F3 = 'U';
inline constexpr char F4 = 'V';
inline constexpr char F5 = 'W';

// The key's two bytes, as readKeyByte gives them one by one.
template <char Letter>
inline constexpr char Sequence[] = {Prefix, Letter};
template <char Letter>
inline constexpr std::string_view bytes{Sequence<Letter>, sizeof Sequence<Letter>};

}  // namespace daxo::escapeKeys
