#include "record/game_log.h"

#include "platform/platform.h"
#include "platform/text.h"
#include "record/cell_log.h"
#include "record/csv.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace daxo {

namespace {

bool logEnabled = true;
bool logFailureNoted = false, cellsFailureNoted = false;
std::string player;
void (*cellsRecordedHook)(const std::vector<CellRecord>&) = nullptr;

constexpr std::string_view PlainFileOnly =
    " could not be written (it must be a plain file of its own in a writable directory); ";

// One line for both logs: the game log's failure first, as it was before the cells were kept.
std::string failureNote(bool logFailed, bool cellsFailed) {
    if (!logFailed)
        return "daxo: " + std::string(CellLogName) + std::string(PlainFileOnly) +
               "the cells of this run's games are missing from it";
    return "daxo: " + std::string(GameLogName) + std::string(PlainFileOnly) +
           "games of this run are missing from it" +
           (cellsFailed ? " and from " + std::string(CellLogName) : std::string());
}

bool appendWithHeader(std::string_view name, std::string_view header, const std::string& lines) {
    return appendLogLine(name, std::string(header) + "\r\n", lines);
}

std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string logLine(const GameRecord& r) {
    std::string line = r.date + ',' + r.time + ',' + std::to_string(r.digits) + ',' + r.problem + ',';
    if (r.seconds) line += std::to_string(*r.seconds);
    line += ',' + std::to_string(r.right) + ',' + std::to_string(r.wrong) + ',' + r.result + ',' +
            csvField(r.player);
    return line;
}

std::optional<GameRecord> parseLogLine(std::string_view line) {
    auto fields = csvFields(line);
    if (!fields || fields->size() < 8 || fields->size() > 9) return std::nullopt;
    const auto& f = *fields;
    GameRecord r;
    if (f.size() == 9) {
        if (!isPlayerName(f[8])) return std::nullopt;
        r.player = f[8];
    }
    r.date = f[0];
    r.time = f[1];
    r.problem = f[3];
    r.result = f[7];
    auto digits = numberIn(f[2], 4, 29);
    auto right = numberIn(f[5], 0, 999999), wrong = numberIn(f[6], 0, 999999);
    if (!isLogDate(r.date) || !isLogTime(r.time) || !digits || !right || !wrong) return std::nullopt;
    r.digits = *digits;
    r.right = *right;
    r.wrong = *wrong;
    if (r.problem.size() != static_cast<std::size_t>(r.digits) ||
        r.problem.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    if (r.result == "stopped") {
        if (!f[4].empty()) return std::nullopt;
    } else if (r.result == "perfect" || r.result == "done") {
        r.seconds = numberIn(f[4], 0, 99999999);
        if (!r.seconds) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return r;
}

GameLog parseLog(std::string_view text) {
    GameLog log;
    forEachLine(text, [&](std::string_view line) {
        // A header stands at the top, and again where two copies began the file at once.
        if (line.empty() || line == GameLogHeader || line == EightFieldLogHeader) return;
        if (auto record = parseLogLine(line))
            log.games.push_back(std::move(*record));
        else
            ++log.skipped;
    });
    return log;
}

void recordGameEnd(GameEnd end) {
    if (end == GameEnd::Refused) return;
    if (!logEnabled) {
        // Nothing is written, but practice still learns from the game.
        if (cellsRecordedHook) cellsRecordedHook(cellsOfGame(GameRecord{}));
        return;
    }
    readClock();
    CalendarDate date = readDate();
    GameRecord r;
    r.date = std::to_string(date.year) + '-' + twoDigits(date.month) + '-' + twoDigits(date.day);
    r.time = twoDigits(clockHour) + ':' + twoDigits(clockMinute) + ':' + twoDigits(clockSecond);
    r.digits = settings.digitCount;
    for (int i = 1; i <= settings.digitCount && i <= MaxDigits; ++i)
        r.problem += static_cast<char>('0' + problemDigits[static_cast<std::size_t>(i)] % 10);
    r.right = gameState.correctCount;
    r.wrong = gameState.wrongCount;
    if (end == GameEnd::Goal) {
        r.seconds = gameState.elapsedSeconds;
        r.result = gameState.gamePerfect == 1 ? "perfect" : "done";
    } else {
        r.result = "stopped";
    }
    r.player = player;
    const std::vector<CellRecord> cells = cellsOfGame(r);
    std::string cellLines;
    for (const CellRecord& c : cells) cellLines += cellLine(c) + "\r\n";
    // Each file takes the game in one write, so that two copies ending a game at once never mix lines.
    const bool logFailed =
        !appendWithHeader(GameLogName, GameLogHeader, logLine(r) + "\r\n") && !logFailureNoted;
    const bool cellsFailed =
        !cells.empty() && !appendWithHeader(CellLogName, CellLogHeader, cellLines) && !cellsFailureNoted;
    logFailureNoted = logFailureNoted || logFailed;
    cellsFailureNoted = cellsFailureNoted || cellsFailed;
    if (logFailed || cellsFailed) noteAtExit(failureNote(logFailed, cellsFailed));
    if (cellsRecordedHook) cellsRecordedHook(cells);
}

void setGameLogEnabled(bool enabled) { logEnabled = enabled; }

bool isPlayerName(std::string_view name) {
    if (name.size() > LongestPlayerName) return false;
    for (char c : name)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

void setPlayerName(std::string_view name) { player = name; }
const std::string& playerName() { return player; }
void setCellsRecordedHook(void (*hook)(const std::vector<CellRecord>& cells)) { cellsRecordedHook = hook; }

void resetGameLog() {
    logEnabled = true;
    logFailureNoted = false;
    cellsFailureNoted = false;
    player.clear();
    cellsRecordedHook = nullptr;
}

}  // namespace daxo
