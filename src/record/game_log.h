// The record of every game: one line of DAXO_LOG.CSV appended as each game
// ends, and the reading of that file back.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play_loop.h"

namespace daxo {

inline constexpr std::string_view GameLogName = "DAXO_LOG.CSV";
inline constexpr std::string_view GameLogHeader = "date,time,digits,problem,seconds,right,wrong,result";

struct GameRecord {
    std::string date;            // local, YYYY-MM-DD (YYYY/MM/DD in a file is read as that)
    std::string time;            // local, HH:MM:SS, at the end of the game
    int digits = 0;              // 4 … 29
    std::string problem;         // its digits
    std::optional<int> seconds;  // as the result screen shows them; none for a stopped game
    int right = 0, wrong = 0;
    std::string result;  // "perfect", "done" or "stopped"
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The CSV line of a record, without its line end.
std::string logLine(const GameRecord& record);
// A line of the log (its line end removed); nothing when it is not a record.
std::optional<GameRecord> parseLogLine(std::string_view line);

// The longest line a record can be however a spreadsheet quotes it, with
// room for columns it added; a longer line is unreadable, and is skipped as
// it is read, never held.
inline constexpr std::size_t LongestLogLine = 4096;

// The log read a piece at a time, as a spreadsheet may have left it: a UTF-8
// byte order mark, quoted fields, a quoted header, dates written YYYY/MM/DD,
// columns added (named in the header) are all read.  Each record goes to
// take as its line ends; a line that is no record is counted.
class LogReader {
public:
    explicit LogReader(std::function<void(GameRecord&&)> take) : take_(std::move(take)) {}
    void feed(std::string_view bytes);
    // The last line, when the file does not end with a line end.
    void finish();
    // Lines that are not a record (a torn last line, garbage, too long).
    int skipped() const { return skipped_; }

private:
    void readLine(std::string_view line);

    std::function<void(GameRecord&&)> take_;
    std::string partial_;
    bool overlong_ = false, atStart_ = true;
    std::array<std::size_t, 8> columns_{0, 1, 2, 3, 4, 5, 6, 7};  // where each field of a record is
    std::size_t fields_ = 8;                                      // and how many fields a line may have
    std::vector<std::string> fieldsRead_;
    int skipped_ = 0;
};

// Whether a line (its line end and, on the first, a byte order mark removed)
// is the log's header, quoted or not.
bool isLogHeader(std::string_view line);

struct GameLog {
    std::vector<GameRecord> games;  // in the order of the file
    int skipped = 0;                // lines that are not a record (a torn last line, garbage)
};
GameLog parseLog(std::string_view text);

// The game's hook: appends the record of the game that has just ended.
// A refused game is none.  A log that cannot be written costs the player
// nothing; the first failure of a run is noted for the end of the program.
void recordGameEnd(GameEnd end);

// On unless the player turned the log off (DAXO_HISTORY=0).
void setGameLogEnabled(bool enabled);
// The state of a fresh run: on, and no failure noted yet.
void resetGameLog();

}  // namespace daxo
