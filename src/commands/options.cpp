/*
 * Reads command-line options against a table of OptionText rows and words the help and the errors
 * from those same rows. OptionScan looks a word up, takes its value and refuses repeats; each
 * refusal is thrown as a BadOption that starts with the command's name. An unknown word is
 * compared with the known names by edit distance, so that the message can suggest the nearest one.
 */
#include "commands/options.h"

#include <algorithm>

#include "commands/messages.h"
#include "platform/text.h"

namespace daxo {

std::string lowerCase(std::string_view s) {
    std::string lower(s);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

namespace {

std::string_view withoutDashes(std::string_view s) {
    while (s.starts_with('-') || s.starts_with('/')) s.remove_prefix(1);
    return s;
}

// The edits (a letter put in, left out, changed, or two swapped) from a to b.
std::size_t distance(std::string_view a, std::string_view b) {
    // d[i][j] is the number of edits from the first i letters of a to the first j of b. The swap
    // case makes "olg" one edit from "log", where two changes would count as two.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// A value that is itself an option: one of the command's, or any word of two dashes.
bool isOptionWord(std::string_view value, const OptionScan& scan) {
    // A single dash is not enough, so -5 still reaches the range check as a value.
    return value.starts_with("--") || scan.rowOf(value) != nullptr;
}

}  // namespace

std::string takes(const OptionText& row) {
    // A row whose lo is above its hi has no number range and describes its value in words.
    if (row.lo <= row.hi) return std::to_string(row.lo) + " … " + std::to_string(row.hi);
    // The copy gives tr a terminated string. gettext may return that same pointer, so the result
    // becomes a std::string before the copy is gone.
    return row.words.empty() ? std::string() : tr(std::string(row.words).c_str());
}

std::string synopsis(const OptionText& row) {
    if (row.value.empty()) return std::string(row.name);
    return std::string(row.name) + (row.name.starts_with("--") ? " " : "") + std::string(row.value);
}

std::string helpLines(std::span<const OptionText> rows) {
    // A synopsis wider than this has its help two spaces after it.
    constexpr std::size_t Widest = 24;
    std::size_t width = 0;
    for (const OptionText& row : rows)
        if (synopsis(row).size() <= Widest) width = std::max(width, synopsis(row).size());
    std::string out;
    for (const OptionText& row : rows) {
        std::string line = "  " + synopsis(row);
        // Help starts two columns after the width: with a width of 16, a synopsis of 10 gets 8
        // spaces and one of 30 gets 2.
        line.append(std::max(width, synopsis(row).size()) + 2 - synopsis(row).size(), ' ');
        std::string help(row.help);
        if (std::size_t at = help.find("{}"); at != std::string::npos) help.replace(at, 2, takes(row));
        out += line + help + "\n";
    }
    return out;
}

std::optional<std::string_view> nearestName(std::string_view word, std::span<const std::string_view> names) {
    const std::string given = lowerCase(withoutDashes(word));
    if (given.empty()) return std::nullopt;
    std::optional<std::string_view> best;
    std::size_t bestDistance = 0;
    for (std::string_view name : names) {
        const std::string_view bare = withoutDashes(name);
        std::size_t d = distance(given, bare);
        // A word cut short is near the name it begins.
        if (given.size() >= 3 && bare.starts_with(given)) d = std::min<std::size_t>(d, 1);
        // Names of five or more letters allow two edits, shorter ones only one. On a tie the
        // earlier name stays: "--pla" begins both --player and --players, and the one listed first
        // is suggested.
        const std::size_t near = bare.size() >= 5 ? 2 : 1;
        if (d <= near && (!best || d < bestDistance)) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

void unknownWord(std::string_view command, std::string_view word, std::span<const std::string_view> names,
                 std::string_view seeAlso) {
    // Both paths below end in a throw, so this function does not return.
    const std::string what = word.starts_with('-') || word.starts_with('/')
                                 ? say(tr("unknown option '%s'"), {word})
                                 : say(tr("'%s' is no option"), {word});
    if (std::optional<std::string_view> meant = nearestName(word, names))
        throw BadOption{std::string(command) + ": " + say(tr("%s; did you mean %s?"), {what, *meant})};
    throw BadOption{std::string(command) + ": " + what + " (" + std::string(seeAlso) + ")"};
}

const OptionText* OptionScan::rowOf(std::string_view word) const {
    for (const OptionText& row : rows_)
        if (row.name == word) return &row;
    return nullptr;
}

Given OptionScan::valueOf(const OptionText& row, std::span<char* const> args, std::size_t& i) const {
    if (i + 1 >= args.size())
        throw BadOption{std::string(command_) + ": " + say(tr("%s takes a value, not ''"), {row.name})};
    // Moves the caller's index on to the value, so that it is not read again as an option.
    const std::string_view value = args[++i];
    if (isOptionWord(value, *this))
        throw BadOption{std::string(command_) + ": " +
                        say(tr("%s takes %s, not the option '%s'"), {row.name, takes(row), value})};
    Given given{value};
    if (row.lo <= row.hi) {
        std::optional<int> n = numberIn(value, row.lo, row.hi);
        // notTaken throws, so n holds a number on the next line.
        if (!n) notTaken(row, value);
        given.number = *n;
    }
    return given;
}

bool OptionScan::hasPlainWord(std::span<char* const> args, std::size_t i) const {
    if (i >= args.size()) return false;
    const std::string_view word = args[i];
    // Only looks at the word and leaves the index alone.
    return !word.starts_with('-') && !word.starts_with('/') && !isOptionWord(word, *this);
}

void OptionScan::once(const OptionText& row) {
    if (row.repeatable) return;
    // Rows are told apart by address, so the table must stay in place during the scan.
    if (std::find(seen_.begin(), seen_.end(), &row) != seen_.end())
        throw BadOption{std::string(command_) + ": " + say(tr("%s is given twice"), {row.name})};
    seen_.push_back(&row);
}

void OptionScan::unknown(std::string_view word) const {
    std::vector<std::string_view> names;
    for (const OptionText& row : rows_) names.push_back(row.name);
    unknownWord(command_, word, names, seeAlso_);
}

void OptionScan::notTaken(const OptionText& row, std::string_view value) const {
    throw BadOption{std::string(command_) + ": " +
                    say(tr("%s takes %s, not '%s'"), {row.name, takes(row), value})};
}

}  // namespace daxo
