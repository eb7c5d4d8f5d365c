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

void showTileDisplay(const MenuItem& item) { showChoice(item, settings.tileDisplay, NoYesTexts); }
void showInputMode(const MenuItem& item) { showChoice(item, settings.inputMode, InputModeTexts); }
void showRecordMode(const MenuItem& item) { showChoice(item, settings.recordMode, RecordModeTexts); }
void showLineStyle(const MenuItem& item) {
    showChoice(item, settings.lineStyle, LineStyleTexts, LineStyle::First);
}
void showFmBeep(const MenuItem& item) { showChoice(item, settings.fmBeep, OffOnTexts); }
void showMouse(const MenuItem& item) { showChoice(item, settings.useMouse, OffOnTexts); }
void showColourMode(const MenuItem& item) { showChoice(item, settings.reverseColourMode, ColourModeTexts); }

void automaticInput();
void keyInput();
void mouseOn();

// Kept as the original had it: docs/faithful.md, "Menus set, they do not toggle, and ESC undoes nothing".
constexpr std::array<MenuItem, 9> SettingsItems{{
    DigitCountItem,
    {" タイル表示 "_sj, 16, showTileDisplay, [] { settings.tileDisplay = 1; },
     [] { settings.tileDisplay = 0; }},
    {" データ入力 "_sj, 17, showInputMode, automaticInput, keyInput},
    {" 設定の記録 "_sj, 18, showRecordMode, [] { stepChoice(settings.recordMode, 1, 0, 2); },
     [] { stepChoice(settings.recordMode, -1, 0, 2); }},
    {" 罫線の種類 "_sj, 19, showLineStyle,
     [] { stepChoice(settings.lineStyle, 1, LineStyle::First, LineStyle::Last); },
     [] { stepChoice(settings.lineStyle, -1, LineStyle::First, LineStyle::Last); }},
    {" FMビープ音 "_sj, 20, showFmBeep, [] { settings.fmBeep = 1; }, [] { settings.fmBeep = 0; }},
    {" マウス使用 "_sj, 21, showMouse, mouseOn, [] { settings.useMouse = 0; }},
    {" 反転色ﾓｰﾄﾞ "_sj, 22, showColourMode, [] { settings.reverseColourMode = 1; },
     [] { settings.reverseColourMode = 0; }},
    // The timer value is typed, so its line has no arrows.
    {" タイマ調整 "_sj, 23, showTimerAdjust, nullptr, nullptr, editTimerAdjust},
}};
static_assert(labelsFitThePanel(SettingsItems));

const MenuItem& InputModeLine = SettingsItems[2];
const MenuItem& MouseLine = SettingsItems[6];

// Automatic problems are made for the screen, so the digit count they allow is shown at once.
void automaticInput() {
    settings.inputMode = 1;
    settleDigitCount();
    showDigitCount();
}

void keyInput() {
    if (settings.useMouse == 1) {
        settings.useMouse = 0;
        MouseLine.show(MouseLine);
    }
    settings.inputMode = 0;
}

void mouseOn() {
    settings.useMouse = 1;
    // Everything that reads the mouse from now on (the main menu, a redrawn
    // settings menu) needs the service, even when this menu was opened from
    // the problem-creation menu; the pointer still comes on only as the
    // digit-count menu ends.
    initialiseMouseService();
    settings.inputMode = 1;
    settleDigitCount();
    showDigitCount();
    InputModeLine.show(InputModeLine);
}

}  // namespace

const Menu SettingsMenu{SettingsItems, SettingsMenuKeys};

void openSettingsMenu() {
    // The settings menu takes the mouse off; a player who wants it switches it on here again.
    if (settings.useMouse == 1) {
        settings.useMouse = 0;
        mouseCursor(1);
    }
    settleDigitCount();
    useMenu(SettingsMenu);
    flushKeys();
    showSettingsMenu();
}

void showSettingsMenu() {
    locate(SettingsKeyHint);
    printText("　　　　　　 "_sj);
    drawPanel("      ◆  設定変更メニュー  ◆      "_sj, 24);
    for (const MenuItem& item : SettingsItems) drawItemLine(item, false);
    for (const MenuItem& item : SettingsItems) item.show(item);
    drawItemLabel(SettingsItems.front(), true);
}

}  // namespace daxo
