// Hostile input through the test host: pastes far longer than any field and
// keys hammered while the game pauses.  The program takes what fits, drops
// the rest, and loses nothing it was given.
#include "common/sjis.h"
#include "state/game_state.h"
#include "support/game_run.h"

namespace daxo {
namespace {

constexpr std::size_t PasteLength = 10000;

// A paste of PasteLength characters that begins with `first` and goes on with
// digits, letters, kana, full-width characters and spaces, but no control code.
std::string paste(std::string_view first) {
    static const std::string_view filler[] = {"9", "a", "５"_sj, "ｶ"_sj, "漢"_sj, " ", "Z", "0"};
    std::string text(first);
    for (std::size_t i = 0; i < PasteLength - first.size(); ++i) text += filler[i % std::size(filler)];
    return text;
}

class HostileInput : public GameTest {};

TEST_F(HostileInput, APasteIntoTheProblemEntryGivesTheDigitsThatFit) {
    host.files["DAXO.CFG"] = configFile(10, 0, 0, 1, 1, 0, 0, 1, 1000);
    host.press(paste("3141592653")).press(keys::Enter);
    host.then([this] {
        EXPECT_EQ(Digits(problemDigits.begin() + 1, problemDigits.begin() + 11),
                  (Digits{3, 1, 4, 1, 5, 9, 2, 6, 5, 3}));
        EXPECT_EQ(host.screen.text(17, 25, 40), std::string(40, ' ')) << "the field is gone";
        EXPECT_NE(screenUtf8(15, 15, 52).find("じゅんびができたら"), std::string::npos) << "at the main menu";
    });
    host.press(keys::Esc);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.files["DAXO.CFG"], configFile(10, 0, 0, 0, 1, 0, 0, 1, 1000));
}

TEST_F(HostileInput, APasteIntoTheTimerFieldGivesTheSevenCharactersThatFit) {
    host.files["DAXO.CFG"] = configFile(4, 1, 1, 1, 1, 0, 0, 1, 1000);
    host.type("DS");
    for (int i = 0; i < 8; ++i) host.press(keys::Down);
    host.press(paste("2468013")).press(keys::Enter);
    host.then([this] {
        EXPECT_EQ(screenUtf8(23, 44, 8), " 2468013");
        EXPECT_EQ(host.screen.text(23, 52, 7), std::string(7, ' ')) << "nothing past the field";
        EXPECT_EQ(host.screen.cell(23, 58).attributes, attributesOf(Style::OnMagenta));
    });
    host.press(keys::Enter).then([] {}).press(keys::Esc);
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(host.files["DAXO.CFG"], configFile(4, 1, 1, 0, 1, 0, 0, 1, 2468013));
}

TEST_F(HostileInput, KeysHammeredDuringAWrongDigitsFeedbackAreDropped) {
    configure({});
    std::string flood;
    for (std::size_t i = 0; i < PasteLength; ++i) flood += static_cast<char>('0' + i % 10);
    playFromMenu([&](const Digits& p) {
        const std::string keys = answerKeys(p);
        host.press(std::string(1, static_cast<char>('0' + (keys[0] - '0' + 1) % 10)));
        host.whilePausing().press(flood);
        // The same cell waits for its next key, the wrong digit shown as taken back.
        host.then([this] {
            EXPECT_EQ(gameState.cellPosition, 1);
            EXPECT_EQ(gameState.wrongCount, 1);
            EXPECT_EQ(gameState.correctCount, 0);
            EXPECT_EQ(host.screen.cell(22, cellColumn()).attributes, attributesOf(Style::Magenta));
        });
        answer(keys);
        leave();
    });
    EXPECT_EQ(run("/L1000"), 0);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(gameState.wrongCount, 1);
    EXPECT_EQ(gameState.correctCount, 5);
}

}  // namespace
}  // namespace daxo
