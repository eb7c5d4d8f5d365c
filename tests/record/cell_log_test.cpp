/*
 * Plays whole games with scripted keys and known delays, then checks the cell log the program
 * wrote and the views built from it. The script records what it typed as it goes, so after the run
 * each log line has an expected cell to be compared with. The parsed cells are then gathered into
 * a map of sums, which is shown as a spreadsheet, a terminal map and a web table. The last tests
 * cover a game stopped halfway and the reading of single lines.
 */
#include "record/cell_log.h"

#include "record/csv.h"
#include "record/facts.h"
#include "sheets/sheet_support.h"
#include "support/game_run.h"

namespace daxo {
namespace {

// The sum the scripted child is slow on, and how long it takes over each.
constexpr int SlowLeft = 7, SlowRight = 8;
constexpr int SlowMs = 2000, QuickMs = 200;

// The lines of a text written for standard output (LF).
Lines outputLines(std::string_view text) {
    Lines lines;
    forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Terminal columns of a UTF-8 line: its three-byte characters here are all full width.
std::size_t columnsOf(const std::string& line) {
    // Continuation bytes (10xxxxxx) add nothing, and a lead byte from E0 up counts as two columns.
    // "7＋8" is thus 1 + 2 + 1 = 4 columns.
    std::size_t columns = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) columns += c >= 0xE0 ? 2 : 1;
    return columns;
}

// One cell as the log should show it. Rows count from 2, since row 1 is the problem itself, and
// places from 1. tries includes the right answer, and waitMs runs to the first commit, right or
// wrong.
struct ScriptedCell {
    int row, place, left, right, answer, tries, waitMs;
};

// A child who knows every answer, waits SlowMs before committing the slow
// sum and QuickMs before any other, and types `wrongFirst` wrong first
// digits on the slow sum's first cell.
class SlowChildTest : public GameTest {
protected:
    // Filled by the callbacks while the program runs, in the order of typing, so it is complete
    // only after run has returned.
    std::vector<ScriptedCell> expected;

    struct Game {
        std::string problem;
        int wrongFirst = 0;
    };
    // The games one after the other, each problem typed at the title; then ESC ends the program.
    void playAll(std::vector<Game> games, std::size_t next = 0) {
        // The next game is queued from inside the callback of the one before, because its keys
        // must follow that game's last Enter.
        if (next == games.size()) {
            host.then([] {}).press(keys::Esc).then([] {}).press(keys::Esc);
            return;
        }
        const int wrongFirst = games[next].wrongFirst;
        host.type(games[next].problem).press(keys::Enter);
        // The callback runs after this call has returned, so it holds its own copy of the games.
        playFromMenu([this, wrongFirst, games, next](const Digits& p) {
            Digits above = p;
            int row = 2;
            bool wrongDone = false;
            for (const Digits& below : rowsBelow(p)) {
                for (std::size_t i = 0; i < below.size(); ++i) {
                    // A cell stands below two neighbours of the row above and holds the last digit
                    // of their sum: 7 and 8 give 5.
                    const int left = above[i], right = above[i + 1];
                    const bool slow = left == SlowLeft && right == SlowRight;
                    const int wait = slow ? SlowMs : QuickMs;
                    int tries = 1;
                    const char key = static_cast<char>('0' + below[i]);
                    // wrongDone limits the wrong keys to the first slow cell of a game; later 7＋8
                    // cells are answered at once after their wait.
                    if (slow && !wrongDone) {
                        for (int w = 1; w <= wrongFirst; ++w, ++tries) {
                            // Adding 1 to 9 and keeping the last digit cannot give the right digit
                            // again. For an answer of 5 the first wrong key is 6.
                            const char bad = static_cast<char>('0' + (below[i] + w) % 10);
                            host.then([] {}).after(w == 1 ? wait : 100).press(std::string_view(&bad, 1));
                        }
                        wrongDone = true;
                    }
                    // After a wrong key the long wait is already spent, so the right one follows
                    // in 100 ms. The expected time stays the full wait, since the log measures to
                    // the first commit.
                    host.then([] {}).after(tries == 1 ? wait : 100).press(std::string_view(&key, 1));
                    expected.push_back({row, static_cast<int>(i) + 1, left, right, below[i], tries, wait});
                }
                above = below;
                ++row;
            }
            host.then([] {}).press(keys::Enter);
            playAll(games, next + 1);
        });
    }
};

TEST_F(SlowChildTest, EveryCellOfThreeGamesIsOneLineWithItsDigitsItsTriesAndItsTime) {
    configure({.digitCount = 6, .inputMode = 0});
    // The top rows hold 7 beside 8 once, once and twice, and no lower row does, so the slow sum is
    // answered four times. 8 beside 7 in the last problem is a different sum. One of the four
    // answers follows a wrong key.
    playAll({{"478156"}, {"178923", 1}, {"578789"}});
    ASSERT_EQ(run("/L1000"), 0);
    ASSERT_TRUE(host.scriptDone());

    const std::string text = host.files["DAXO_CELLS.CSV"];
    const Lines lines = linesOf(text);
    ASSERT_EQ(lines.size(), 1 + expected.size());
    EXPECT_EQ(lines[0], "date,time,player,digits,problem,row,place,left,right,answer,tries,ms");
    const CellLog log = parseCellLog(text);
    EXPECT_EQ(log.skipped, 0);
    ASSERT_EQ(log.cells.size(), expected.size());
    const GameLog games = parseLog(host.files["DAXO_LOG.CSV"]);
    ASSERT_EQ(games.games.size(), 3u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(lines[i + 1]);
        const CellRecord& c = log.cells[i];
        const ScriptedCell& e = expected[i];
        // Six digits make 5 + 4 + 3 + 2 + 1 = 15 cells a game, so cells 0 to 14 belong to the
        // first game.
        const GameRecord& game = games.games[i / 15];
        EXPECT_EQ(std::tie(c.date, c.time, c.problem), std::tie(game.date, game.time, game.problem))
            << "a cell's line joins its game's line";
        EXPECT_EQ(c.player, "");
        EXPECT_EQ(c.digits, 6);
        EXPECT_EQ(std::tuple(c.row, c.place, c.left, c.right, c.answer, c.tries),
                  std::tuple(e.row, e.place, e.left, e.right, std::optional<int>(e.answer), e.tries));
        EXPECT_NEAR(static_cast<double>(c.ms), e.waitMs, 50);
    }
    // Three games, each written once to the game log and once to the cell log.
    EXPECT_EQ(host.appendWrites, 6) << "one write a game to each file";

    const FactMap map = factsOf(log.cells);
    const std::vector<int> slowest = slowestSums(map, 10);
    ASSERT_FALSE(slowest.empty());
    // A sum is coded as ten times its left digit plus its right one, here 78.
    EXPECT_EQ(slowest[0], SlowLeft * 10 + SlowRight);
    const auto slowAnswers = std::count_if(expected.begin(), expected.end(), [](const ScriptedCell& e) {
        return e.left == SlowLeft && e.right == SlowRight;
    });
    ASSERT_GE(slowAnswers, 3);
    EXPECT_EQ(map.at(SlowLeft, SlowRight).answers, slowAnswers);
    EXPECT_EQ(map.at(SlowLeft, SlowRight).retried, 1);

    // The spreadsheet's lines: the slow sum has the largest median.
    const Lines csv = outputLines(factsCsv(map));
    // A header and one line for each of the 100 pairs of digits, answered or not.
    ASSERT_EQ(csv.size(), 101u);
    EXPECT_EQ(csv[0], "left,right,answers,median_ms,retried");
    long long slowestMedian = -1;
    std::string slowestLine;
    for (std::size_t i = 1; i < csv.size(); ++i) {
        const auto f = csvFields(csv[i]);
        ASSERT_TRUE(f && f->size() == 5u) << csv[i];
        EXPECT_EQ((*f)[0] + (*f)[1], std::to_string((i - 1) / 10) + std::to_string((i - 1) % 10));
        // A sum that was not answered has an empty median, which stoll could not read.
        if (!(*f)[3].empty() && std::stoll((*f)[3]) > slowestMedian) {
            slowestMedian = std::stoll((*f)[3]);
            slowestLine = csv[i];
        }
    }
    EXPECT_EQ(slowestLine.rfind("7,8," + std::to_string(slowAnswers) + ",", 0), 0u) << slowestLine;

    // The terminal map: the slow sum's cell (row 7, column 8) in the slowest band's colours.
    const Lines text80 = outputLines(factsMapText(map, false));
    for (const std::string& line : text80) EXPECT_LE(columnsOf(line), 80u) << line;
    const Lines coloured = outputLines(factsMapText(map, true));
    const auto row7 = std::find_if(coloured.begin(), coloured.end(),
                                   [](const std::string& l) { return l.rfind("  7  ", 0) == 0; });
    ASSERT_NE(row7, coloured.end());
    std::vector<std::string> cells;
    // Each cell is a colour sequence, its text and a reset. The resets are passed over, and a cell
    // is cut off just before its own reset.
    for (std::size_t at = row7->find("\x1b["); at != std::string::npos; at = row7->find("\x1b[", at + 1))
        if (row7->compare(at, 4, "\x1b[0m") != 0)
            cells.push_back(row7->substr(at, row7->find("\x1b[0m", at) - at));
    ASSERT_EQ(cells.size(), 10u) << *row7;
    // Index 8 is the right digit 8; the median of 2000 ms is shown as 2.0 seconds.
    EXPECT_EQ(cells[8], "\x1b[97;41m 2.0 ") << "the slowest band, neither dim nor marked as retried";
    // The web page's table: the slow sum's cell (row 7, the ninth of its cells) in the slow class.
    const std::string html = factsHtml(map);
    const std::size_t row = html.find("<tr><th>7</th>");
    ASSERT_NE(row, std::string::npos) << html;
    std::size_t cell = row;
    // Nine steps, since the right digits begin at 0, lead from the row's heading to the cell for
    // 8.
    for (int i = 0; i <= SlowRight; ++i) cell = html.find("<td", cell + 1);
    EXPECT_EQ(html.compare(cell, 22, "<td class=\"slow\">2.0</"), 0) << html.substr(row, 400);
    EXPECT_NE(html.find("<li>7＋8　2.0 s　1/"), std::string::npos);
    EXPECT_EQ(factsHtml(FactMap{}), "");
    // One of the four answers needed a second try, so the entry ends in 1/4.
    EXPECT_NE(factsMapText(map, false).find("7＋8　2.0 s　1/" + std::to_string(slowAnswers) + " retried"),
              std::string::npos);
}

TEST_F(SlowChildTest, AStoppedGameKeepsItsAnsweredCellsAndTheCommitsOfTheCellItLeft) {
    configure({.digitCount = 4, .inputMode = 0});
    host.type("3582").press(keys::Enter);
    playFromMenu([this](const Digits&) {
        // 3＋5 right after a wrong 7, then a wrong 0 for 5＋8, then ESC: 8＋2 is never answered.
        host.then([] {}).after(300).press("7").then([] {}).after(100).press("8");
        // The 0 is wrong, as 5＋8 ends in 3. The 100 ms before ESC must not show in the cell's
        // time, which stops at the commit after 500 ms.
        host.then([] {}).after(500).press("0").then([] {}).after(100).press(keys::Esc);
        host.then([] {}).press(keys::Enter).then([] {}).press(keys::Esc).then([] {}).press(keys::Esc);
    });
    ASSERT_EQ(run("/L1000"), 0);
    const CellLog log = parseCellLog(host.files["DAXO_CELLS.CSV"]);
    // Two lines, not three: 8＋2 had no commit, so it leaves no line.
    ASSERT_EQ(log.cells.size(), 2u) << host.files["DAXO_CELLS.CSV"];
    EXPECT_EQ(std::tuple(log.cells[0].left, log.cells[0].right, log.cells[0].answer, log.cells[0].tries),
              std::tuple(3, 5, std::optional<int>(8), 2));
    EXPECT_NEAR(static_cast<double>(log.cells[0].ms), 300, 50) << "to the first commit, the wrong one";
    // A wrong commit counts as a try, but its digit is not kept: the answer stays empty.
    EXPECT_EQ(std::tuple(log.cells[1].left, log.cells[1].right, log.cells[1].answer, log.cells[1].tries),
              std::tuple(5, 8, std::optional<int>(), 1));
    EXPECT_NEAR(static_cast<double>(log.cells[1].ms), 500, 50);
    EXPECT_EQ(parseLog(host.files["DAXO_LOG.CSV"]).games.at(0).result, "stopped");
}

TEST(CellLines, ALineReadsBackAsItsRecordAndBadLinesAreNone) {
    // Row 3 of a five-digit problem has three places, and 5 and 7 give the answer 2, so the record
    // passes the checks that the bad lines below fail.
    CellRecord c{"2026-12-21", "09:08:07", "Smith, \"Jo\"", 5, "12345", 3, 2, 5, 7, 2, 2, 2400};
    EXPECT_EQ(cellLine(c), "2026-12-21,09:08:07,\"Smith, \"\"Jo\"\"\",5,12345,3,2,5,7,2,2,2400");
    EXPECT_EQ(parseCellLine(cellLine(c)), c) << "a name with a comma and quotes";
    // An empty answer means an unanswered cell and is valid, whereas a wrong digit in the same
    // field makes the line bad.
    c.answer.reset();
    EXPECT_EQ(cellLine(c), "2026-12-21,09:08:07,\"Smith, \"\"Jo\"\"\",5,12345,3,2,5,7,,2,2400");
    EXPECT_EQ(parseCellLine(cellLine(c)), c) << "a cell left when the game was stopped";
    for (const char* bad : {
             "2026-12-21,09:08:07,,5,12345,3,2,5,7,3,2,2400",       // an answer that is not the sum's
             "2026-12-21,09:08:07,,5,12345,6,1,5,7,2,2,2400",       // a row below the goal
             "2026-12-21,09:08:07,,5,12345,3,4,5,7,2,2,2400",       // a place beyond its row
             "2026-12-21,09:08:07,,5,12345,3,2,5,7,2,0,2400",       // no commit
             "2026-12-21,09:08:07,,5,12345,3,2,5,7,2,2,-1",         // a negative time
             "2026-12-21,09:08:07,,5,1234,3,2,5,7,2,2,2400",        // a problem of the wrong length
             "2026-12-21,09:08:07,,5,12345,3,2,5,7,2,2",            // torn
             "2026-12-21,09:08:07,\"a\tb\",5,12345,3,2,5,7,2,2,1",  // a name that is not printable
         })
        EXPECT_FALSE(parseCellLine(bad)) << bad;
}

}  // namespace
}  // namespace daxo
