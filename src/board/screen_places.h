// Places on the screen that more than one folder draws at or clears.
#pragma once

#include "platform/screen.h"

namespace daxo {

// The title screen's banner; a board that grows up to row 10 clears it.
inline constexpr ScreenPlace TitleBanner{10, 19};
// "※ [実行]をおして ※", where a game's end and the answer check wait for Enter.
inline constexpr ScreenPlace ContinueNotice{24, 48};
// The prompt line of the sheet actions, which the problem-creation menu clears.
inline constexpr ScreenPlace SheetPrompt{15, 9};

}  // namespace daxo
