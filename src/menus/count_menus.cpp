#include "menus/count_menus.h"

#include "board/problem.h"
#include "board/screen_places.h"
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

// The problem count runs 1 … 99 and the hint digit 0 … 10 (none), both round.
std::uint16_t roundProblemCount(int count) {
    const auto c = static_cast<std::uint16_t>(count);
    return c == 0 ? 99 : c >= 100 ? 1 : c;
}
std::int32_t roundHintDigit(std::int32_t hint) { return hint > NoHint ? 0 : hint < 0 ? NoHint : hint; }

void showProblemCount(const MenuItem& item) {
    showItemValue(item, 46, NumberTexts[roundProblemCount(sheetOptions.problemCount)]);
}

void showHintDigit(const MenuItem& item) {
    showItemValue(item, 46, HintDigitTexts[static_cast<std::size_t>(roundHintDigit(sheetOptions.hintDigit))]);
}

void showRotateHint(const MenuItem& item) { showChoice(item, sheetOptions.rotateHint, NoYesTexts); }
void showCentreSheet(const MenuItem& item) { showChoice(item, sheetOptions.centreSheet, PositionTexts); }
void showWithAnswers(const MenuItem& item) { showChoice(item, sheetOptions.withAnswers, NoYesTexts); }
void showSingleFile(const MenuItem& item) { showChoice(item, sheetOptions.singleFile, FileCountTexts); }

void stepProblemCount(int step) {
    sheetOptions.problemCount = roundProblemCount(roundProblemCount(sheetOptions.problemCount) + step);
}

void stepHintDigit(int step) {
    sheetOptions.hintDigit = roundHintDigit(roundHintDigit(sheetOptions.hintDigit) + step);
}

constexpr std::array<MenuItem, 7> ProblemItems{{
    DigitCountItem,
    {" 作成問題数 "_sj, 16, showProblemCount, [] { stepProblemCount(1); }, [] { stepProblemCount(-1); }},
    {" ヒント数字 "_sj, 17, showHintDigit, [] { stepHintDigit(1); }, [] { stepHintDigit(-1); }},
    {" ヒント変更 "_sj, 18, showRotateHint, [] { sheetOptions.rotateHint = 1; },
     [] { sheetOptions.rotateHint = 0; }},
    {" 印刷の位置 "_sj, 19, showCentreSheet, [] { sheetOptions.centreSheet = 1; },
     [] { sheetOptions.centreSheet = 0; }},
    {" 答えも作成 "_sj, 20, showWithAnswers, [] { sheetOptions.withAnswers = 1; },
     [] { sheetOptions.withAnswers = 0; }},
    {" 作成ﾌｧｲﾙ数 "_sj, 21, showSingleFile, [] { sheetOptions.singleFile = 1; },
     [] { sheetOptions.singleFile = 0; }},
}};
static_assert(labelsFitThePanel(ProblemItems));

constexpr std::array<MenuItem, 1> DigitCountItems{DigitCountItem};

// One press of the mouse in the digit-count menu: a right click leaves, a left
// click left of the field lowers the count, on it leaves, right of it raises it.
bool digitCountMouse() {
    if (mouseRightDown()) {
        while (mouseRightDown()) {}
        return true;
    }
    if (!mouseLeftDown()) return false;
    // The field's columns 44 … 51 are units 344 … 407; as in the main menu, the
    // first unit of a zone still counts for the zone to its left.
    if (mouseX <= mouseUnitOfColumn(44)) {
        decreaseItem();
    } else if (mouseX <= mouseUnitOfColumn(52)) {
        return true;
    } else {
        increaseItem();
    }
    waitForLeftRelease();
    return false;
}

}  // namespace

const Menu DigitCountMenu{DigitCountItems, SettingsMenuKeys, digitCountMouse};
// The number of files, the last item, is a choice only when the sheets go to files.
const Menu ProblemMenu{std::span(ProblemItems).first(6), SettingsMenuKeys};
const Menu ProblemMenuForFiles{ProblemItems, SettingsMenuKeys};

void digitCountMenu() {
    settleDigitCount();
    useMenu(DigitCountMenu);
    if (settings.useMouse == 0 && sheetOptions.sheetOutput == SheetOutput::Screen) {
        locate(SettingsKeyHint);
        printStyled(Style::Reverse, " [Ｓ]...設定 "_sj);
    }
    flushKeys();
    drawPanel("      ◆  問題のけた数は？  ◆      "_sj, 16);
    drawItemLine(DigitCountItem, true);
    showDigitCount();
    runMenu();
    locate(SettingsKeyHint);
    printSpaces(13);
    // A mouse switched on in the settings menu starts working here.
    if (settings.useMouse == 1) {
        initialiseMouseService();
        mouseCursor(0);
    }
    erasePanel(13, 16);
}

void openProblemMenu() {
    settleDigitCount();
    useMenu(sheetOptions.sheetOutput == SheetOutput::Files ? ProblemMenuForFiles : ProblemMenu);
    flushKeys();
    showProblemMenu();
}

void showProblemMenu() {
    const bool toFiles = sheetOptions.sheetOutput == SheetOutput::Files;
    drawPanel("      ◆  問題作成メニュー  ◆      "_sj, 21);
    const std::span<const MenuItem> items = std::span(ProblemItems).first(6);
    for (const MenuItem& item : items) drawItemLine(item, false);
    for (const MenuItem& item : items) item.show(item);
    if (toFiles) {
        const MenuItem& files = ProblemItems.back();
        drawPanelRows(22, 22);
        drawItemLine(files, false);
        files.show(files);
    }
    drawItemLabel(ProblemItems.front(), true);
}

void problemMenu() {
    locate(SheetPrompt);
    printSpaces(64);
    const std::uint16_t digitCountBefore = settings.digitCount;
    openProblemMenu();
    runMenu();
    locate(SettingsKeyHint);
    printSpaces(13);
    erasePanel(13, 22);
    if (gameState.abortRequested == 1) {
        settings.digitCount = digitCountBefore;
        return;
    }
    if (settings.digitCount != digitCountBefore) generateProblem();
}

}  // namespace daxo
