#include "menus/count_menus.h"

#include "board/problem.h"
#include "menus/settings_menu.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

namespace {

// 0 … 9 between half-width double quotes, then 10: no hint.
constexpr std::array<std::string_view, 11> HintDigitTexts{
    "\"０\""_sj, "\"１\""_sj, "\"２\""_sj, "\"３\""_sj, "\"４\""_sj, "\"５\""_sj,
    "\"６\""_sj, "\"７\""_sj, "\"８\""_sj, "\"９\""_sj, "なし"_sj,
};
constexpr std::array<std::string_view, 2> NoYesTexts{" しない "_sj, "　する　"_sj};
constexpr std::array<std::string_view, 2> PositionTexts{" 左寄せ "_sj, "　中央　"_sj};
constexpr std::array<std::string_view, 2> FileCountTexts{"問題数分"_sj, " ひとつ "_sj};

void showProblemCount() {
    std::uint16_t& count = sheetOptions.problemCount;
    if (count == 0) count = 99;
    if (count >= 100) count = 1;
    showItemValue(11, 46, NumberTexts[count]);
}

void showHintDigit() {
    std::int32_t& hint = sheetOptions.hintDigit;
    if (hint >= 11) hint = 0;
    if (hint <= -1) hint = 10;
    showItemValue(12, 46, HintDigitTexts[static_cast<std::size_t>(hint)]);
}

void showRotateHint() { showChoice(13, sheetOptions.rotateHint, NoYesTexts); }
void showCentreSheet() { showChoice(14, sheetOptions.centreSheet, PositionTexts); }
void showWithAnswers() { showChoice(15, sheetOptions.withAnswers, NoYesTexts); }
void showSingleFile() { showChoice(16, sheetOptions.singleFile, FileCountTexts); }

// Items 10 … 16: the value display, the right arrow and the left arrow.
const std::array<ItemActions, 7> ProblemItems{{
    DigitCountItem,
    {showProblemCount,
     [] {
         ++sheetOptions.problemCount;
         showProblemCount();
     },
     [] {
         --sheetOptions.problemCount;
         showProblemCount();
     }},
    {showHintDigit,
     [] {
         ++sheetOptions.hintDigit;
         showHintDigit();
     },
     [] {
         --sheetOptions.hintDigit;
         showHintDigit();
     }},
    {showRotateHint,
     [] {
         sheetOptions.rotateHint = 1;
         showRotateHint();
     },
     [] {
         sheetOptions.rotateHint = 0;
         showRotateHint();
     }},
    {showCentreSheet,
     [] {
         sheetOptions.centreSheet = 1;
         showCentreSheet();
     },
     [] {
         sheetOptions.centreSheet = 0;
         showCentreSheet();
     }},
    {showWithAnswers,
     [] {
         sheetOptions.withAnswers = 1;
         showWithAnswers();
     },
     [] {
         sheetOptions.withAnswers = 0;
         showWithAnswers();
     }},
    {showSingleFile,
     [] {
         sheetOptions.singleFile = 1;
         showSingleFile();
     },
     [] {
         sheetOptions.singleFile = 0;
         showSingleFile();
     }},
}};

}  // namespace

const ItemActions& problemItemActions(std::uint16_t item) { return ProblemItems[item - 10u]; }

void digitCountMenu() {
    menuLowLimit = 0;
    menuHighLimit = 2;  // item 1 alone; 2 also has runMenu serve the mouse
    if (settings.useMouse == 0 && sheetOptions.sheetOutput == 0) {
        locate(24, 66);
        printStyled(Style::Reverse, " [Ｓ]...設定 "_sj);
    }
    flushKeys();
    drawPanel("      ◆  問題のけた数は？  ◆      "_sj, 16);
    drawItemLine(1, true);
    showDigitCount();
    runMenu();
    // A mouse switched on in the settings menu starts working here.
    if (settings.useMouse == 1) {
        initialiseMouseService();
        mouseCursor(0);
    }
    erasePanel(13, 16);
    menuHighLimit = 0;
}

void showProblemMenu() {
    flushKeys();
    drawPanel("      ◆  問題作成メニュー  ◆      "_sj, 21);
    for (std::uint16_t item = 10; item <= 15; ++item) drawItemLine(item, false);
    for (std::uint16_t item = 10; item <= 15; ++item) problemItemActions(item).show();
    menuLowLimit = 9;
    menuHighLimit = 16;
    // The number of files is a choice only when the sheets go to files.
    if (sheetOptions.sheetOutput == 2) {
        drawPanelRows(22, 22);
        drawItemLine(16, false);
        showSingleFile();
        menuHighLimit = 17;
    }
    menuCursor = 10;
    drawItemLabel(true);
}

void problemMenu() {
    locate(15, 9);
    printSpaces(64);
    const std::uint16_t digitCountBefore = settings.digitCount;
    showProblemMenu();
    runMenu();
    erasePanel(13, 22);
    if (gameState.abortRequested == 1) {
        settings.digitCount = digitCountBefore;
        return;
    }
    if (settings.digitCount != digitCountBefore) generateProblem();
}

}  // namespace daxo
