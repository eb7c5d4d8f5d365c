// The player's settings and their file DAXO.CFG.
#pragma once

#include <cstdint>

#include "platform/text.h"

namespace daxo {

struct Settings {
    std::uint16_t digitCount = 0;         // 4 … 29
    std::uint16_t tileDisplay = 0;        // 0 off, 1 on
    std::uint16_t inputMode = 0;          // 0 typed by the player, 1 made at random
    std::int32_t recordMode = 0;          // 0 never saved, 1 this run, 2 this run and the next
    std::uint16_t lineStyle = 0;          // LineStyle: JIS, OASYS, NEC or pseudo
    std::uint16_t fmBeep = 0;             // 0 console bell, 1 FM tones
    std::uint16_t useMouse = 0;           // 0 keyboard only, 1 mouse in use
    std::uint16_t reverseColourMode = 0;  // 0 "FM,98" (reverse video), 1 "98,AT" (true backgrounds)
    std::int32_t timerAdjust = 0;         // unitWait calls per second; 0 not yet measured
    std::uint16_t mouseInitialised = 0;   // run flag, never saved
};
extern Settings settings;

// The ruled-line styles of lineStyle, numbered as DAXO.CFG holds them.
namespace LineStyle {
inline constexpr std::uint16_t Jis = 1;
inline constexpr std::uint16_t Oasys = 2;
inline constexpr std::uint16_t Nec = 3;
inline constexpr std::uint16_t Pseudo = 4;
inline constexpr std::uint16_t First = Jis, Last = Pseudo;
}  // namespace LineStyle

// The timer field as shown in the settings menu and written to DAXO.CFG.
extern TextBuffer timerText;

inline constexpr const char* ConfigFileName = "DAXO.CFG";

// The settings, the timer text and the file as before the first load.
void resetSettings();
void loadSettings();
void saveSettings();
// Initialises the mouse service unless that has been done in this run.
void initialiseMouseService();
// Brings values that only a hand-edited file can bring into range.
void bringSettingsIntoRange();

}  // namespace daxo
