#include "menus/settings_menu.h"

#include "platform/platform.h"
#include "state/settings.h"

namespace daxo {

namespace {

constexpr std::array<std::string_view, 2> NoYesTexts{" しない "_sj, "　する　"_sj};
constexpr std::array<std::string_view, 2> InputModeTexts{"キー入力"_sj, "　自動　"_sj};
constexpr std::array<std::string_view, 3> RecordModeTexts{" しない "_sj, "今回だけ"_sj, "毎回記録"_sj};
constexpr std::array<std::string_view, 4> LineStyleTexts{" JIS罫線"_sj, "ｵｱｼｽ罫線"_sj, " NEC罫線"_sj,
                                                         "疑似罫線"_sj};
constexpr std::array<std::string_view, 2> OffOnTexts{" ＯＦＦ "_sj, "  ＯＮ  "_sj};
constexpr std::array<std::string_view, 2> ColourModeTexts{" FM,98  "_sj, " 98,AT  "_sj};

void showTileDisplay() { showChoice(2, settings.tileDisplay, NoYesTexts); }
void showInputMode() { showChoice(3, settings.inputMode, InputModeTexts); }
void showRecordMode() { showChoice(4, settings.recordMode, RecordModeTexts); }
void showLineStyle() { showChoice(5, settings.lineStyle, LineStyleTexts, 1); }
void showFmBeep() { showChoice(6, settings.fmBeep, OffOnTexts); }
void showMouse() { showChoice(7, settings.useMouse, OffOnTexts); }
void showColourMode() { showChoice(8, settings.reverseColourMode, ColourModeTexts); }

void noAction() {}

void mouseOn() {
    settings.useMouse = 1;
    // Everything that reads the mouse from now on (the main menu, a redrawn
    // settings menu) needs the service, even when this menu was opened from
    // the problem-creation menu; the pointer still comes on only as the
    // digit-count menu ends.
    initialiseMouseService();
    settings.inputMode = 1;
    showDigitCount();
    showInputMode();
    showMouse();
}

void keyInput() {
    if (settings.useMouse == 1) {
        settings.useMouse = 0;
        showMouse();
    }
    settings.inputMode = 0;
    showInputMode();
}

// Items 1 … 9: the value display, the right arrow and the left arrow.
const std::array<ItemActions, 10> SettingsItems{{
    {},
    DigitCountItem,
    {showTileDisplay,
     [] {
         settings.tileDisplay = 1;
         showTileDisplay();
     },
     [] {
         settings.tileDisplay = 0;
         showTileDisplay();
     }},
    {showInputMode,
     [] {
         settings.inputMode = 1;
         showDigitCount();
         showInputMode();
     },
     keyInput},
    {showRecordMode,
     [] {
         ++settings.recordMode;
         showRecordMode();
     },
     [] {
         --settings.recordMode;
         showRecordMode();
     }},
    {showLineStyle,
     [] {
         ++settings.lineStyle;
         showLineStyle();
     },
     [] {
         --settings.lineStyle;
         showLineStyle();
     }},
    {showFmBeep,
     [] {
         settings.fmBeep = 1;
         showFmBeep();
     },
     [] {
         settings.fmBeep = 0;
         showFmBeep();
     }},
    {showMouse, mouseOn,
     [] {
         settings.useMouse = 0;
         showMouse();
     }},
    {showColourMode,
     [] {
         settings.reverseColourMode = 1;
         showColourMode();
     },
     [] {
         settings.reverseColourMode = 0;
         showColourMode();
     }},
    {showTimerAdjust, noAction, noAction},
}};

}  // namespace

const ItemActions& settingsItemActions(std::uint16_t item) { return SettingsItems[item]; }

void showSettingsMenu() {
    menuLowLimit = 0;
    menuHighLimit = 10;
    flushKeys();
    locate(24, 66);
    printText("　　　　　　 "_sj);
    drawPanel("      ◆  設定変更メニュー  ◆      "_sj, 24);
    for (std::uint16_t item = 1; item <= 8; ++item) drawItemLine(item, false);
    // The timer value is typed, so its line has no arrows.
    menuCursor = 9;
    drawItemLabel(false);
    printStyled(Style::OnMagenta, "　"_sj);
    printSpaces(18);
    if (settings.useMouse == 1) {
        settings.useMouse = 0;
        mouseCursor(1);
    }
    for (std::uint16_t item = 1; item <= 9; ++item) SettingsItems[item].show();
    menuCursor = 1;
    drawItemLabel(true);
}

}  // namespace daxo
