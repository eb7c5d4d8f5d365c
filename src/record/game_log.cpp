/*
 * Appends a line to the game log when a game ends and parses such logs back into records.
 * LogReader accepts bytes in pieces of any size, joins them into lines and hands each valid record
 * to its callback; parseLog runs it over a whole text. The reader follows the latest header, so
 * columns may be reordered, while parseLogLine expects the fixed order. After the last feed,
 * finish must be called, or a final line without a line end is lost. Two flags hold whether
 * logging is on and whether a failure was noted.
 */
#include "record/game_log.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/text.h"
#include "state/game_state.h"
#include "state/settings.h"

namespace daxo {

namespace {

bool logEnabled = true;
// Set at the first failed append, so many failures leave one note until resetGameLog clears it.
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

// Gives the last two digits, with a leading zero where needed: 7 becomes 07 and 123 becomes 23. n
// must not be negative.
std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

bool digitsAt(std::string_view text, std::initializer_list<std::size_t> at) {
    for (std::size_t i : at)
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Tests neither bounds nor characters, so digitsAt has to accept the positions first, as it does
// in isDate and isTime.
int numberAt(std::string_view s, std::size_t at, std::size_t length) {
    int n = 0;
    for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// A calendar date, YYYY-MM-DD or YYYY/MM/DD.
bool isDate(std::string_view s) {
    // The second separator must equal the first, so 2024-01/02 is refused.
    if (s.size() != 10 || !(s[4] == '-' || s[4] == '/') || s[7] != s[4] ||
        !digitsAt(s, {0, 1, 2, 3, 5, 6, 8, 9}))
        return false;
    const int year = numberAt(s, 0, 4), month = numberAt(s, 5, 2), day = numberAt(s, 8, 2);
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is tested before it indexes Days. The leap day counts in February only: 2024-02-29
    // passes and 2023-02-29 does not.
    return month >= 1 && month <= 12 && day >= 1 && day <= Days[month - 1] + (month == 2 && leap);
}

// A time of day, HH:MM:SS.
bool isTime(std::string_view s) {
    return s.size() == 8 && s[2] == ':' && s[5] == ':' && digitsAt(s, {0, 1, 3, 4, 6, 7}) &&
           numberAt(s, 0, 2) < 24 && numberAt(s, 3, 2) < 60 && numberAt(s, 6, 2) < 60;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The fields of a CSV line into fields (their room kept from line to line);
// quoted fields may hold commas and doubled quotes.  False when a quote is
// left open.
bool readFields(std::string_view line, std::vector<std::string>& fields) {
    // Counts the slots in use. Strings left from an earlier line are cleared and filled again, and
    // the resize at the end drops those a shorter line did not need.
    std::size_t count = 0;
    auto nextField = [&]() -> std::string& {
        if (count == fields.size()) fields.emplace_back();
        fields[count].clear();
        return fields[count++];
    };
    // Valid only until the next call of nextField, which may grow the vector and move its strings;
    // the pointer is therefore replaced at each comma.
    std::string* field = &nextField();
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        if (quoted) {
            // Without a further quote the line's end stands in for it; the loop then breaks with
            // quoted still set, and the result is false.
            const std::size_t quote = std::min(line.find('"', i), line.size());
            field->append(line.substr(i, quote - i));
            if (quote == line.size()) break;
            if (quote + 1 < line.size() && line[quote + 1] == '"') {
                *field += '"';
                i = quote + 2;
            } else {
                quoted = false;
                i = quote + 1;
            }
        } else {
            // A quote may also open in the middle of a field: ab"c,d" is read as the single field
            // abc,d.
            std::size_t stop = i;
            while (stop < line.size() && line[stop] != ',' && line[stop] != '"') ++stop;
            field->append(line.substr(i, stop - i));
            if (stop == line.size()) break;
            if (line[stop] == ',')
                field = &nextField();
            else
                quoted = true;
            i = stop + 1;
        }
    }
    fields.resize(count);
    return !quoted;
}

std::optional<std::vector<std::string>> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    if (!readFields(line, fields)) return std::nullopt;
    return fields;
}

}  // namespace

std::string logLine(const GameRecord& r) {
    std::string line = r.date + ',' + r.time + ',' + std::to_string(r.digits) + ',' + r.problem + ',';
    // A game without seconds gets an empty field, which recordOf demands of a stopped game.
    if (r.seconds) line += std::to_string(*r.seconds);
    line += ',' + std::to_string(r.right) + ',' + std::to_string(r.wrong) + ',' + r.result;
    return line;
}

namespace {

// The record in fields, each of its fields where columns says.
std::optional<GameRecord> recordOf(const std::vector<std::string>& fields,
                                   const std::array<std::size_t, 8>& columns) {
    // Every entry of columns must lie below the number of fields. readLine compares the highest
    // entry, and parseLogLine insists on eight fields.
    auto f = [&](std::size_t i) -> const std::string& { return fields[columns[i]]; };
    GameRecord r;
    r.date = f(0);
    r.time = f(1);
    r.problem = f(3);
    r.result = f(7);
    auto digits = numberIn(f(2), 4, 29);
    auto right = numberIn(f(5), 0, 999999), wrong = numberIn(f(6), 0, 999999);
    if (!isDate(r.date) || !isTime(r.time) || !digits || !right || !wrong) return std::nullopt;
    // Dates written with slashes are brought to the dashed form; isDate has already made sure that
    // both positions exist.
    r.date[4] = r.date[7] = '-';
    r.digits = *digits;
    r.right = *right;
    r.wrong = *wrong;
    if (r.problem.size() != static_cast<std::size_t>(r.digits) ||
        r.problem.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Result and seconds must agree: a stopped game has no seconds, a finished one must have a
    // valid number.
    if (r.result == "stopped") {
        if (!f(4).empty()) return std::nullopt;
    } else if (r.result == "perfect" || r.result == "done") {
        r.seconds = numberIn(f(4), 0, 99999999);
        if (!r.seconds) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return r;
}

constexpr std::array<std::size_t, 8> InOrder{0, 1, 2, 3, 4, 5, 6, 7};

// Where each field of a record stands in a header, and how many it has;
// nothing when fields are not a header.
std::optional<std::array<std::size_t, 8>> headerColumns(const std::vector<std::string>& fields) {
    constexpr std::string_view Names[] = {"date",    "time",  "digits", "problem",
                                          "seconds", "right", "wrong",  "result"};
    std::array<std::size_t, 8> columns{};
    for (std::size_t n = 0; n < 8; ++n) {
        auto at = std::find(fields.begin(), fields.end(), Names[n]);
        // A name that is missing or stands twice means this is no header. Additional columns with
        // other names are accepted.
        if (at == fields.end() || std::find(at + 1, fields.end(), Names[n]) != fields.end())
            return std::nullopt;
        columns[n] = static_cast<std::size_t>(at - fields.begin());
    }
    return columns;
}

}  // namespace

std::optional<GameRecord> parseLogLine(std::string_view line) {
    auto fields = fieldsOf(line);
    // Neither a byte order mark nor a carriage return is removed here, unlike in LogReader.
    if (!fields || fields->size() != 8) return std::nullopt;
    return recordOf(*fields, InOrder);
}

bool isLogHeader(std::string_view line) {
    auto fields = fieldsOf(line);
    return fields && headerColumns(*fields).has_value();
}

// A line may be split anywhere between calls: what follows the last newline waits in partial_ for
// the next piece.
void LogReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!overlong_) {
            // Checked before appending, so partial_ never grows beyond LongestLogLine. The flag
            // lasts across calls until the newline arrives, and the whole line then counts as one
            // skipped.
            if (partial_.size() + piece.size() > LongestLogLine) {
                overlong_ = true;
                partial_.clear();
            } else {
                partial_ += piece;
            }
        }
        if (end == std::string_view::npos) return;
        bytes.remove_prefix(end + 1);
        if (overlong_)
            ++skipped_;
        else
            readLine(partial_);
        partial_.clear();
        overlong_ = false;
        // Cleared after the first newline, so a byte order mark is removed from the first line
        // only.
        atStart_ = false;
    }
}

// Treats what is left as a last line without a newline. A second call adds nothing, because the
// pending state is cleared.
void LogReader::finish() {
    if (overlong_)
        ++skipped_;
    else if (!partial_.empty())
        readLine(partial_);
    partial_.clear();
    overlong_ = false;
}

void LogReader::readLine(std::string_view line) {
    if (atStart_ && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) return;
    const bool closed = readFields(line, fieldsRead_);
    // A header stands at the top, and again where two copies began the file at once.
    if (closed) {
        if (auto columns = headerColumns(fieldsRead_)) {
            // Holds for the lines that follow, until another header comes. columns_ and fields_
            // have to change together, since the length check below uses both.
            columns_ = *columns;
            fields_ = fieldsRead_.size();
            return;
        }
    }
    // A line may lack trailing columns that no record uses, but may not exceed its header. If the
    // eight names come first among ten columns, lines of eight to ten fields are tried.
    const std::size_t needed = *std::max_element(columns_.begin(), columns_.end()) + 1;
    std::optional<GameRecord> record;
    if (closed && fieldsRead_.size() >= needed && fieldsRead_.size() <= fields_)
        record = recordOf(fieldsRead_, columns_);
    if (record)
        take_(std::move(*record));
    else
        ++skipped_;
}

GameLog parseLog(std::string_view text) {
    GameLog log;
    LogReader reader([&log](GameRecord&& r) { log.games.push_back(std::move(r)); });
    reader.feed(text);
    reader.finish();
    // Read after finish, which may still count the last line.
    log.skipped = reader.skipped();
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
    // The first digit stands at index 1, and MaxDigits caps the loop whatever digitCount says.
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
    // The append comes first in the condition, so later games are still tried after a failure;
    // failureNoted holds back only a further note.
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
