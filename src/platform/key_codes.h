// The codes the game reads in lastKey besides plain characters: the console's
// control codes, the cursor keys as translateSpecialKey leaves them, and the
// kana bytes of the keys that carry a command letter on a JIS keyboard.
#pragma once

#include <cstdint>

namespace daxo::Key {

inline constexpr std::uint16_t Backspace = 8;  // also the PC-98's cursor left
inline constexpr std::uint16_t Tab = 9;
inline constexpr std::uint16_t Pc98Down = 10;
inline constexpr std::uint16_t Pc98Up = 11;
inline constexpr std::uint16_t Pc98Right = 12;
inline constexpr std::uint16_t Enter = 13;
inline constexpr std::uint16_t EraseLine = 24;  // Ctrl-X in the line editor
inline constexpr std::uint16_t Escape = 27;
inline constexpr std::uint16_t Right = 28;
inline constexpr std::uint16_t Left = 29;
inline constexpr std::uint16_t Up = 30;
inline constexpr std::uint16_t Down = 31;
inline constexpr std::uint16_t Delete = 127;    // read as Escape
inline constexpr std::uint16_t PcAtPrefix = 0;  // the first byte of a PC/AT extended key, read as Escape
inline constexpr std::uint16_t KanaShi = 0xBC;  // ｼ, on the D key
inline constexpr std::uint16_t KanaSe = 0xBE;   // ｾ, on the P key
inline constexpr std::uint16_t KanaTo = 0xC4;   // ﾄ, on the S key

}  // namespace daxo::Key
