// What the menu tests share: the start-up state, scripted key runs and reading the panel back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/count_menus.h"
#include "menus/menu_framework.h"
#include "menus/settings_menu.h"
#include "state/settings.h"
#include "state/sheet_options.h"
#include "support/harness.h"

namespace daxo {

// Names a case of a table by its name field.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& p) {
    return p.param.name;
}

class MenuTest : public DaxoTest {
protected:
    void SetUp() override {
        DaxoTest::SetUp();
        loadSettings();  // no DAXO.CFG: the defaults
        setSheetOptionDefaults();
        settings.timerAdjust = 1000;
    }

    // Runs f (one operation or the whole program) until it waits for input
    // that the script no longer gives, leaving the screen as the player sees it then.
    template <class F>
    void untilWaiting(F&& f) {
        EXPECT_THROW(f(), ScriptExhausted);
    }
    void runUntilWaiting(std::string_view commandTail = "/L1000") {
        untilWaiting([&] { run(commandTail); });
    }

    void repeat(std::string_view key, int times) {
        for (int i = 0; i < times; ++i) host.press(key);
    }

    // The items as these tests name them: 1 … 9 the settings menu's and 10 … 16
    // the problem-creation menu's (for files), top to bottom.
    static const MenuItem& item(std::uint16_t n) {
        return n <= 9 ? SettingsMenu.items[n - 1u] : ProblemMenuForFiles.items[n - 10u];
    }
    // The cursor of the menu open now on item n.
    static void select(std::uint16_t n) { menuCursor = static_cast<std::uint16_t>(n <= 9 ? n - 1 : n - 10); }

    // The value field of an item: 8 columns from 44, or the 4 of a number from 46.
    std::string valueOf(std::uint16_t n) const { return screenUtf8(item(n).row, 44, 8); }
    std::string numberOf(std::uint16_t n) const { return screenUtf8(item(n).row, 46, 4); }

    // The rows whose label at column 25 is drawn highlighted.
    std::vector<int> highlightedRows() const {
        std::vector<int> rows;
        for (int row = 14; row <= 23; ++row)
            if (host.screen.cell(row, 25).attributes == attributesOf(Style::BrightYellow))
                rows.push_back(row);
        return rows;
    }
};

}  // namespace daxo
