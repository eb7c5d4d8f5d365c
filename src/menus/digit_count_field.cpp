#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "state/digit_count.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

using namespace std::string_view_literals;

namespace {

// In the menus' row 15 and in the parentheses of the problem prompt.
constexpr ScreenPlace DigitCountValue{15, 46};

}  // namespace

const std::array<std::string_view, 100> NumberTexts{
    ""sv,      " １ "_sj, " ２ "_sj, " ３ "_sj, " ４ "_sj, " ５ "_sj, " ６ "_sj, " ７ "_sj, " ８ "_sj,
    " ９ "_sj, "１０"_sj, "１１"_sj, "１２"_sj, "１３"_sj, "１４"_sj, "１５"_sj, "１６"_sj, "１７"_sj,
    "１８"_sj, "１９"_sj, "２０"_sj, "２１"_sj, "２２"_sj, "２３"_sj, "２４"_sj, "２５"_sj, "２６"_sj,
    "２７"_sj, "２８"_sj, "２９"_sj, "３０"_sj, "３１"_sj, "３２"_sj, "３３"_sj, "３４"_sj, "３５"_sj,
    "３６"_sj, "３７"_sj, "３８"_sj, "３９"_sj, "４０"_sj, "４１"_sj, "４２"_sj, "４３"_sj, "４４"_sj,
    "４５"_sj, "４６"_sj, "４７"_sj, "４８"_sj, "４９"_sj, "５０"_sj, "５１"_sj, "５２"_sj, "５３"_sj,
    "５４"_sj, "５５"_sj, "５６"_sj, "５７"_sj, "５８"_sj, "５９"_sj, "６０"_sj, "６１"_sj, "６２"_sj,
    "６３"_sj, "６４"_sj, "６５"_sj, "６６"_sj, "６７"_sj, "６８"_sj, "６９"_sj, "７０"_sj, "７１"_sj,
    "７２"_sj, "７３"_sj, "７４"_sj, "７５"_sj, "７６"_sj, "７７"_sj, "７８"_sj, "７９"_sj, "８０"_sj,
    "８１"_sj, "８２"_sj, "８３"_sj, "８４"_sj, "８５"_sj, "８６"_sj, "８７"_sj, "８８"_sj, "８９"_sj,
    "９０"_sj, "９１"_sj, "９２"_sj, "９３"_sj, "９４"_sj, "９５"_sj, "９６"_sj, "９７"_sj, "９８"_sj,
    "９９"_sj,
};

void settleDigitCount() {
    const bool madeAtRandom = settings.inputMode == 1 && sheetOptions.sheetOutput == SheetOutput::Screen;
    settings.digitCount = clampDigitCount(settings.digitCount,
                                          madeAtRandom ? DigitCountRange::Playable : DigitCountRange::AnyRow);
}

void increaseDigitCount() {
    ++settings.digitCount;
    settleDigitCount();
}

void decreaseDigitCount() {
    --settings.digitCount;
    settleDigitCount();
}

void showDigitCount(const MenuItem&) { showDigitCount(); }

void showDigitCount() {
    // A count outside the range shows as the nearer end; the menus settle it
    // before they draw it, so this happens only to a count set by hand.
    locate(DigitCountValue);
    printStyled(Style::BrightCyan,
                NumberTexts[clampDigitCount(settings.digitCount, DigitCountRange::AnyRow)]);
    locate(DigitCountValue.row, 37);  // where the menus' cursor waits
}

}  // namespace daxo
