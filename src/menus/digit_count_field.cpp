#include "menus/menu_framework.h"
#include "platform/platform.h"
#include "state/settings.h"
#include "state/sheet_options.h"

namespace daxo {

using namespace std::string_view_literals;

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

constinit const ItemActions DigitCountItem{showDigitCount,
                                           [] {
                                               ++settings.digitCount;
                                               showDigitCount();
                                           },
                                           [] {
                                               --settings.digitCount;
                                               showDigitCount();
                                           }};

void showDigitCount() {
    if (settings.digitCount == 3) settings.digitCount = 4;
    std::uint16_t limit = settings.inputMode == 1 ? 20 : 30;
    if (sheetOptions.sheetOutput != 0) limit = 30;
    if (settings.digitCount >= limit) settings.digitCount = static_cast<std::uint16_t>(limit - 1);
    // A count below 3 can only come from a hand-edited file, which start-up has
    // already brought into range; keep the table index safe all the same.
    if (settings.digitCount < 4) settings.digitCount = 4;
    locate(15, 46);
    printStyled(Style::BrightCyan, NumberTexts[settings.digitCount]);
    locate(15, 37);
}

}  // namespace daxo
