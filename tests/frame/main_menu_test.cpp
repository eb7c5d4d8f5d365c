#include <string>
#include <string_view>
#include <vector>

#include "frame/title.h"
#include "platform/keyboard.h"
#include "record/game_log.h"
#include "state/game_state.h"
#include "state/settings.h"
#include "support/harness.h"

namespace daxo {
namespace {

class MainMenuTest : public DaxoTest {
protected:
    // Runs the program up to the main menu and leaves it there by throwing
    // when the script runs out; the screen is what the menu shows.
    void showMainMenu(std::string_view commandTail) {
        try {
            run(commandTail);
        } catch (const ScriptExhausted&) {}
    }
};

TEST_F(MainMenuTest, TitleScreenCellsAndStyles) {
    showMainMenu("/L1000");
    EXPECT_EQ(host.screen.text(4, 28, 26), "＊＊＊＊＊＊＊＊＊＊＊＊＊"_sj);
    EXPECT_EQ(host.screen.text(6, 28, 26), "＊　ぽ　こ　た　ま　る  ＊"_sj);
    EXPECT_EQ(host.screen.text(8, 28, 26), "＊＊＊＊＊＊＊＊＊＊＊＊＊"_sj);
    EXPECT_EQ(host.screen.cell(6, 28).attributes, attributesOf(Style::OnGreen));
    EXPECT_EQ(host.screen.cell(6, 30).attributes, attributesOf(Style::Reverse));
    EXPECT_EQ(host.screen.cell(6, 52).attributes, attributesOf(Style::OnGreen));
    EXPECT_EQ(host.screen.text(10, 19, 44), "DAXO v1.23  Copyright (C) 2026 the DAXO team"_sj);
    EXPECT_EQ(host.screen.cell(10, 19).attributes, attributesOf(Style::Red));
    EXPECT_EQ(host.screen.rowText(1), "");
}

TEST_F(MainMenuTest, MenuBarAndPromptWithoutTheMouse) {
    showMainMenu("/L1000");
    EXPECT_EQ(host.screen.text(24, 4, 74),
              " [ESC]...おわり      [実行]..ゲーム      [TAB]...印刷         [Ｄ]...桁数 "_sj);
    EXPECT_EQ(host.screen.cell(24, 4).attributes, attributesOf(Style::Reverse));
    EXPECT_EQ(host.screen.cell(24, 20).attributes, CellAttributes{});
    EXPECT_EQ(host.screen.text(15, 15, 58), "★★  じゅんびができたら、[実行]をおしましょう  ★★      "_sj);
    EXPECT_EQ(host.screen.cell(15, 15).attributes, attributesOf(Style::BrightYellow));
}

TEST_F(MainMenuTest, MenuBarAndPromptWithTheMouse) {
    showMainMenu("/L1000 /M");
    EXPECT_EQ(host.screen.text(24, 4, 74),
              " [ESC]...おわり      [実行]..ゲーム                           [Ｄ]...桁数 "_sj);
    EXPECT_EQ(host.screen.cell(24, 44).attributes, CellAttributes{});
    EXPECT_EQ(host.screen.text(15, 15, 58), "★★  じゅんびができたら、[実行]を左クリック！  ★★      "_sj);
    EXPECT_EQ(host.mouseOpens, 1);
    EXPECT_TRUE(host.mouseShown);
}

TEST_F(MainMenuTest, EscSaysFarewellAndEndsWithZero) {
    host.press(keys::Esc);
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_EQ(host.screen.text(4, 1, 17), "　　　　　　　　 "_sj);
    EXPECT_EQ(host.screen.text(4, 18, 44), "DAXO v1.23  Copyright (C) 2026 the DAXO team"_sj);
    EXPECT_EQ(host.screen.cell(4, 18).attributes, attributesOf(Style::Cyan));
    EXPECT_EQ(toUtf8(host.screen.rowText(6)), "　　　　　　　　　　　　　　　　◆ ま た ね ◆");
    EXPECT_EQ(host.screen.cell(6, 33).attributes, attributesOf(Style::Green));
    EXPECT_GE(host.screen.bellCount(), 1u);
    EXPECT_FALSE(host.files.count("DAXO.CFG")) << "record mode 0 saves nothing";
}

// Leaving without the farewell (a web page closed) writes what ESC would
// write, for each record mode, and leaves the settings in memory as they were.
TEST_F(MainMenuTest, LeavingSavesTheSettingsAsTheFarewellWould) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const std::string start = configFile(5, 1, 1, mode, 3, 0, 0, 1, 1000);
        TestHost farewell;
        setHost(&farewell);
        resetProgramState();
        farewell.files["DAXO.CFG"] = start;
        farewell.press(keys::Esc);
        EXPECT_EQ(runProgram(farewell, ""), 0);

        host.files["DAXO.CFG"] = start;
        setHost(&host);
        resetProgramState();
        showMainMenu("");
        const Settings before = settings;
        const std::string timerBefore(timerText.text());
        host.files.erase("DAXO.CFG");
        saveSettingsOnLeaving();
        const bool farewellSaved = farewell.files["DAXO.CFG"] != start;
        EXPECT_EQ(farewellSaved, mode != 0);
        ASSERT_EQ(host.files.count("DAXO.CFG"), farewellSaved ? 1u : 0u);
        if (farewellSaved) { EXPECT_EQ(host.files["DAXO.CFG"], farewell.files["DAXO.CFG"]); }
        EXPECT_EQ(settings.recordMode, before.recordMode);
        EXPECT_EQ(std::string(timerText.text()), timerBefore);
    }
}

// The close button ends the program as ESC ends it wherever it comes: a game
// is stopped (and logged so), a menu left, and the main menu's ESC says
// farewell and saves the settings when the record mode asks.
TEST_F(MainMenuTest, TheCloseButtonEndsAsEscWherever) {
    const std::string recording = configFile(10, 1, 1, 1, 1, 0, 0, 1, 900);  // /L1000 makes it another
    struct Case {
        const char* name;
        const char* commandTail;
        std::vector<std::string_view> presses;  // before the close
        bool recordMode;
        bool stoppedGame;
    } cases[] = {
        {"the main menu", "/L1000", {}, false, false},
        {"the main menu, recording", "/L1000 /B", {}, true, false},
        {"the main menu with the mouse", "/L1000 /M", {}, false, false},
        {"a game", "/L1000", {keys::Enter}, true, true},
        {"a game with the mouse", "/L1000 /M", {keys::Enter}, false, true},
        {"a game in its second cell", "/L1000", {keys::Enter, "5", "5"}, false, true},
        {"the digit-count menu", "/L1000", {"d", keys::Right}, true, false},
        {"the settings menu", "/L1000", {"d", "s", keys::Down}, true, false},
        {"the timer's field",
         "/L1000",
         {"d", "s", keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down, keys::Down,
          keys::Down, keys::Down, "1"},
         false,
         false},
        {"the print menu", "/L1000", {keys::Tab}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost h;
        if (c.recordMode) h.files["DAXO.CFG"] = recording;
        for (std::string_view p : c.presses) h.after(100).press(p);
        h.after(100).closeButton();
        EXPECT_EQ(runProgram(h, c.commandTail), 0);
        EXPECT_EQ(toUtf8(h.screen.rowText(6)), "　　　　　　　　　　　　　　　　◆ ま た ね ◆");
        // Saved when the record mode asks: the file is written anew (with the switches' settings).
        if (c.recordMode) {
            EXPECT_NE(h.files["DAXO.CFG"], recording);
        } else {
            EXPECT_FALSE(h.files.count("DAXO.CFG"));
        }
        const std::string log = h.files.count("DAXO_LOG.CSV") ? h.files["DAXO_LOG.CSV"] : "";
        const GameLog games = parseLog(log);
        EXPECT_EQ(!games.games.empty() && games.games.back().result == "stopped", c.stoppedGame) << log;
    }
}

TEST_F(MainMenuTest, MouseClicksChooseByZone) {
    // 160 is the last unit of the farewell zone: title, then the farewell.
    host.click(160);
    EXPECT_EQ(run("/L1000 /M"), 0);
    EXPECT_EQ(host.screen.clearCount(), 2u);
    EXPECT_EQ(toUtf8(host.screen.rowText(6)), "　　　　　　　　　　　　　　　　◆ ま た ね ◆");

    // 161 starts a game, which ESC stops and ESC leaves; the title is drawn
    // again, and ESC from the keyboard still ends the program.
    TestHost second;
    second.click(161).press(keys::Esc).press(keys::Esc).press(keys::Esc);
    EXPECT_EQ(runProgram(second, "/L1000 /M"), 0);
    EXPECT_EQ(second.screen.clearCount(), 3u);
}

TEST_F(MainMenuTest, WithTheMouseAFunctionKeyIsTakenAsEsc) {
    host.press("\x1bS");
    EXPECT_EQ(run("/L1000 /M"), 0);
}

TEST_F(MainMenuTest, AnActionLeadsBackToTheTitle) {
    host.type("-");
    try {
        run("/L1000");
    } catch (const ScriptExhausted&) {}
    EXPECT_EQ(host.screen.clearCount(), 2u);
}

TEST_F(MainMenuTest, FlushKeysDiscardsEveryPendingKey) {
    host.press("abc");
    while (!pollKey()) {}
    flushKeys();
    EXPECT_EQ(lastKey, 0);
    EXPECT_FALSE(pollKey());
}

}  // namespace
}  // namespace daxo
