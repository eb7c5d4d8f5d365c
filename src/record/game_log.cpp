#include "record/game_log.h"

#include "platform/platform.h"
#include "platform/text.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace daxo {

namespace {

bool logEnabled = true;
bool failureNoted = false;

constexpr std::string_view FailureNote =
    "daxo: DAXO_LOG.CSV could not be written (it must be a plain file of its own in a writable "
    "directory); games of this run are missing from it";

// The note, with what the host says went wrong when it can tell.
std::string failureNote() {
    const std::string why = lastFileFault();
    if (why.empty()) return std::string(FailureNote);
    return "daxo: DAXO_LOG.CSV could not be written (" + why + "); games of this run are missing from it";
}

std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

bool digitsAt(std::string_view text, std::initializer_list<std::size_t> at) {
    for (std::size_t i : at)
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool isDate(std::string_view s) {
    return s.size() == 10 && s[4] == '-' && s[7] == '-' && digitsAt(s, {0, 1, 2, 3, 5, 6, 8, 9});
}

bool isTime(std::string_view s) {
    return s.size() == 8 && s[2] == ':' && s[5] == ':' && digitsAt(s, {0, 1, 3, 4, 6, 7});
}

// The fields of a CSV line; quoted fields may hold commas and doubled quotes.
// Nothing when a quote is left open.
std::optional<std::vector<std::string>> fieldsOf(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted) return std::nullopt;
    return fields;
}

}  // namespace

std::string logLine(const GameRecord& r) {
    std::string line = r.date + ',' + r.time + ',' + std::to_string(r.digits) + ',' + r.problem + ',';
    if (r.seconds) line += std::to_string(*r.seconds);
    line += ',' + std::to_string(r.right) + ',' + std::to_string(r.wrong) + ',' + r.result;
    return line;
}

std::optional<GameRecord> parseLogLine(std::string_view line) {
    auto fields = fieldsOf(line);
    if (!fields || fields->size() != 8) return std::nullopt;
    const auto& f = *fields;
    GameRecord r;
    r.date = f[0];
    r.time = f[1];
    r.problem = f[3];
    r.result = f[7];
    auto digits = numberIn(f[2], 4, 29);
    auto right = numberIn(f[5], 0, 999999), wrong = numberIn(f[6], 0, 999999);
    if (!isDate(r.date) || !isTime(r.time) || !digits || !right || !wrong) return std::nullopt;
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
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A header stands at the top, and again where two copies began the file at once.
        if (line.empty() || line == GameLogHeader) continue;
        if (auto record = parseLogLine(line))
            log.games.push_back(std::move(*record));
        else
            ++log.skipped;
    }
    return log;
}

void recordGameEnd(GameEnd end) {
    if (!logEnabled || end == GameEnd::Refused) return;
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
    std::string header(GameLogHeader);
    header += "\r\n";
    if (!appendLogLine(GameLogName, header, logLine(r) + "\r\n") && !failureNoted) {
        failureNoted = true;
        noteAtExit(failureNote());
    }
}

void setGameLogEnabled(bool enabled) { logEnabled = enabled; }

void resetGameLog() {
    logEnabled = true;
    failureNoted = false;
}

}  // namespace daxo
