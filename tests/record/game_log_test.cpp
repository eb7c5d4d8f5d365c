/*
 * Plays games from the main menu and compares the game log with what was on the screen when each
 * game ended. Callbacks in the key script take a snapshot at the final prompt, because the next
 * game overwrites the screen and adds to the log. Other tests begin with a damaged log or make the
 * log impossible to write, and check that play goes on. The last ones read and write single lines
 * without a game.
 */
#include "record/game_log.h"

#include "board/glyphs.h"
#include "sheets/sheet_support.h"
#include "state/game_state.h"
#include "support/game_run.h"

namespace daxo {
namespace {

// The keys of a game whose first cell is answered wrongly once.
std::string answersWithOneWrong(const Digits& p) {
    std::string keys = answerKeys(p);
    // The wrong digit goes in front, so the right one still follows it. A first answer of 9 gets 0
    // before it.
    return keys.insert(0, 1, static_cast<char>('0' + (keys[0] - '0' + 1) % 10));
}

std::string digitsText(const Digits& d) {
    std::string s;
    for (int x : d) s += static_cast<char>('0' + x);
    return s;
}

// Whether the time banner of the result screen shows these seconds.
bool bannerShows(const VirtualConsole& screen, int seconds) {
    for (int r = 1; r <= 5; ++r) {
        // The banner is five rows high, so each of its rows is put together from the same row of
        // every digit's glyph.
        std::string row;
        for (char c : std::to_string(seconds))
            row += BigDigitGlyphs[static_cast<std::size_t>(5 * (c - '0') + r)];
        if (screen.text(15 + r, 2, static_cast<int>(row.size())) != row) return false;
    }
    return true;
}

class GameLogTest : public GameTest {
protected:
    // What one game left behind, copied at its final prompt.
    struct AtPrompt {
        Digits problem;
        VirtualConsole screen;
        std::string log;  // DAXO_LOG.CSV as it stood when the final prompt waited
    };
    std::vector<AtPrompt> games;

    using KeysOf = std::function<std::string(const Digits&)>;
    struct Game {
        KeysOf keysOf;
        int pauseMs = 0;  // before the last key
    };

    // The games one after the other from the main menu (ESC alone stops one),
    // each ended with Enter at its final prompt, then ESC ends the program.
    void playAll(std::vector<Game> list, std::size_t next = 0) {
        if (next == list.size()) {
            host.then([] {}).press(keys::Esc);
            return;
        }
        playFromMenu([this, list, next](const Digits& p) {
            // The entry has to exist before the snapshot below fills it through games.back(). The
            // next game adds its own only after this one's Enter, so back() is still the right
            // one.
            games.push_back({p, {}, {}});
            std::string keys = list[next].keysOf(p);
            // The last key is held back so that the pause falls inside the game. For a stopped
            // game the ESC is the only key, and nothing is answered before it.
            answer(keys.substr(0, keys.size() - 1));
            host.then([] {}).after(list[next].pauseMs).press(keys.substr(keys.size() - 1));
            // Taken before Enter is pressed, which shows that the line is written when the game
            // ends and not when the prompt is left.
            host.then([this] {
                games.back().screen = host.screen;
                games.back().log = host.files["DAXO_LOG.CSV"];
            });
            host.press(keys::Enter);
            playAll(list, next + 1);
        });
    }
};

std::string stop(const Digits&) { return "\x1b"; }

TEST_F(GameLogTest, EachEndedGameAppendsOneLineMatchingTheGameBeforeTheFinalPrompt) {
    configure({.digitCount = 5});
    host.setTime(14, 5, 9);
    host.date = {2027, 3, 4};
    // A perfect game with a seven-second pause, one with a single mistake, and one stopped before
    // its first answer.
    playAll({{answerKeys, 7000}, {answersWithOneWrong}, {stop}});
    ASSERT_EQ(run("/L1000"), 0);
    ASSERT_EQ(games.size(), 3u);

    const std::string text = host.files["DAXO_LOG.CSV"];
    Lines lines = linesOf(text);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "date,time,digits,problem,seconds,right,wrong,result,player");
    for (std::size_t g = 0; g < 3; ++g)
        EXPECT_EQ(linesOf(games[g].log).size(), g + 2)
            << "game " << g + 1 << "'s line is there at its prompt";
    GameLog log = parseLog(text);
    EXPECT_EQ(log.skipped, 0);
    ASSERT_EQ(log.games.size(), 3u);
    for (std::size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(log.games[g].date, "2027-03-04");
        EXPECT_EQ(log.games[g].digits, 5);
        EXPECT_EQ(log.games[g].problem, digitsText(games[g].problem));
        // The clock starts at 14:05:09, so even with the pause the games stay within the minute;
        // the exact seconds are left open.
        EXPECT_EQ(log.games[g].time.substr(0, 6), "14:05:");
        // The stopped game has no time and so nothing to compare with the banner.
        if (log.games[g].seconds) { EXPECT_TRUE(bannerShows(games[g].screen, *log.games[g].seconds)); }
    }
    EXPECT_LT(log.games[0].time, log.games[1].time);

    const GameRecord& perfect = log.games[0];
    EXPECT_EQ(perfect.result, "perfect");
    EXPECT_EQ(std::pair(perfect.right, perfect.wrong), std::pair(10, 0));
    ASSERT_TRUE(perfect.seconds);
    EXPECT_GE(*perfect.seconds, 7) << "the pause before the last digit";
    const GameRecord& done = log.games[1];
    EXPECT_EQ(done.result, "done");
    // Five digits make 4 + 3 + 2 + 1 = 10 cells. A cell counts as wrong after a wrong first key
    // even though the right digit followed, hence 9 and 1.
    EXPECT_EQ(std::pair(done.right, done.wrong), std::pair(9, 1));
    EXPECT_TRUE(done.seconds);
    // The seconds and the player are empty fields but keep their commas, so the line still has
    // nine fields.
    EXPECT_EQ(lines[3], log.games[2].date + "," + log.games[2].time + ",5," + digitsText(games[2].problem) +
                            ",,0,0,stopped,");
    // Three writes to the game log and two to the cell log.
    EXPECT_EQ(host.appendWrites, 5) << "one write a game to each log (the stopped one has no cell)";
    EXPECT_TRUE(host.notesAtExit.empty());
}

TEST_F(GameLogTest, ALineCutShortByAPowerCutCostsOnlyItself) {
    configure({});
    // The text ends in the middle of a record with no line end. Appending straight to it would
    // join the new record to the torn one and lose both.
    const std::string torn =
        "date,time,digits,problem,seconds,right,wrong,result\r\n2026-12-20,10:00:00,4,12";
    host.files["DAXO_LOG.CSV"] = torn;
    playAll({{answerKeys}});
    ASSERT_EQ(run("/L1000"), 0);
    const std::string& text = host.files["DAXO_LOG.CSV"];
    EXPECT_EQ(text.rfind(torn + "\r\n", 0), 0u) << "the old bytes stay, and the new line starts a line";
    GameLog log = parseLog(text);
    // The torn line is the one skipped; the old header, which lacks the player column, is not
    // counted.
    EXPECT_EQ(log.skipped, 1);
    ASSERT_EQ(log.games.size(), 1u);
    EXPECT_EQ(log.games[0].problem, digitsText(games[0].problem));
}

TEST_F(GameLogTest, AProblemTooLongToPlayIsNoGame) {
    configure({.digitCount = 20});
    host.press(keys::Enter).then([] {}).press(keys::Enter).then([] {}).press(keys::Esc);
    ASSERT_EQ(run("/L1000"), 0);
    // count is used here because reading through the brackets would itself create the entry.
    EXPECT_EQ(host.files.count("DAXO_LOG.CSV"), 0u);
}

TEST_F(GameLogTest, ALogThatCannotBeWrittenCostsThePlayerNothingAndIsSaidOnceAtTheEnd) {
    const std::vector<std::pair<std::string, std::function<void(TestHost&)>>> faults{
        {"a directory", [](TestHost& h) { h.directories.insert("DAXO_LOG.CSV"); }},
        {"read-only", [](TestHost& h) { h.readOnly.insert("DAXO_LOG.CSV"); }},
        {"a link", [](TestHost& h) { h.links.insert("DAXO_LOG.CSV"); }},
        {"a full disk", [](TestHost& h) { h.diskSpace = 30; }},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        // One test runs the program once per fault, so the host and the fixture are set up afresh;
        // otherwise an earlier fault would still be in force.
        host = TestHost{};
        SetUp();
        configure({});
        fault(host);
        playAll({{answerKeys}, {answerKeys}});
        EXPECT_EQ(run("/L1000"), 0);
        EXPECT_TRUE(host.scriptDone()) << "both games were played to the end";
        // Two games fail to be logged, yet there is one note.
        ASSERT_EQ(host.notesAtExit.size(), 1u);
        EXPECT_NE(host.notesAtExit[0].find("DAXO_LOG.CSV"), std::string::npos);
        EXPECT_TRUE(parseLog(host.files["DAXO_LOG.CSV"]).games.empty());
    }
}

TEST(GameLogLines, ALineReadsBackAsItsRecordAndBadLinesAreNone) {
    const GameRecord record{"2026-12-21", "09:08:07", 7, "1234567", 83, 20, 3, "done", ""};
    EXPECT_EQ(logLine(record), "2026-12-21,09:08:07,7,1234567,83,20,3,done,");
    EXPECT_EQ(parseLogLine(logLine(record)), record);
    // Quotes around a field that does not need them make no difference, and a line without the
    // player field reads as one with an empty name.
    EXPECT_EQ(parseLogLine("\"2026-12-21\",09:08:07,7,\"1234567\",83,20,3,done"), record)
        << "quoted fields, and a line of eight fields";
    GameRecord named = record;
    named.player = "Smith, \"Jo\"";
    EXPECT_EQ(logLine(named), "2026-12-21,09:08:07,7,1234567,83,20,3,done,\"Smith, \"\"Jo\"\"\"");
    EXPECT_EQ(parseLogLine(logLine(named)), named) << "a name with a comma and quotes";
    // Each line departs from the good record in one way. The seconds depend on the result: "done"
    // must have them and "stopped" must not. The long name has 21 letters.
    for (const char* bad : {
             "2026-12-21,09:08:07,7,1234567,83,20,3,don",       // torn
             "2026-12-21,09:08:07,7,1234567,83,20,3,done,x,y",  // a field too many
             "2026-12-21,09:08:07,7,1234567,83,20,3,done,\tx",  // a name that is not printable
             "2026-12-21,09:08:07,7,1234567,83,20,3,done,abcdefghijklmnopqrstu",  // a name too long
             "2026-12-21,09:08:07,7,123456,83,20,3,done",      // problem of the wrong length
             "2026-12-21,09:08:07,3,123,83,20,3,done",         // too few digits
             "2026-12-21,09:08:07,7,12a4567,83,20,3,done",     // not digits
             "2026-12-21,09:08:07,7,1234567,,20,3,done",       // a finished game without its time
             "2026-12-21,09:08:07,7,1234567,83,20,3,stopped",  // a stopped game with one
             "2026-12-21,09:08:07,7,1234567,-1,20,3,done",     // a negative time
             "21.12.2026,09:08:07,7,1234567,83,20,3,done",     // another date form
             "2026-12-21,9:08,7,1234567,83,20,3,done",         // another time form
             "\"2026-12-21,09:08:07,7,1234567,83,20,3,done",   // an open quote
             "ﾃﾞｰﾀ",
         })
        EXPECT_FALSE(parseLogLine(bad)) << bad;
}

TEST(GameLogLines, ReadingSkipsWhatIsNoRecordAndCountsIt) {
    const std::string text =
        "date,time,digits,problem,seconds,right,wrong,result\r\n"
        "2026-12-01,10:00:00,4,1234,20,6,0,perfect\r\n"
        "\r\n"
        "date,time,digits,problem,seconds,right,wrong,result\n"  // a second copy began the file too
        "garbage\n"
        "2026-12-02,10:00:00,5,12345,30,9,1,done\n"
        "2026-12-03,10:00:00,5,123";  // torn by a power cut
    GameLog log = parseLog(text);
    // "garbage" and the torn last line. The blank line and both headers are passed over without
    // being counted, and a bare line feed ends a line as well as CR LF does.
    EXPECT_EQ(log.skipped, 2);
    ASSERT_EQ(log.games.size(), 2u);
    EXPECT_EQ(log.games[0].problem, "1234");
    EXPECT_EQ(log.games[1].date, "2026-12-02");
}

}  // namespace
}  // namespace daxo
