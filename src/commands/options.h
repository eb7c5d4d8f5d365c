// The options of a command, each described once in the command's table: its
// name, its value, what the value may be and its help line.  The parser,
// daxo --help and the check of the manual pages all read the table, so
// adding an option is one row.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/bad_option.h"

namespace daxo {

// What a row says of its option.
struct OptionText {
    std::string_view name = {};   // "--count", "/M"
    std::string_view value = {};  // "N"; empty for an option without a value
    std::string_view words = {};  // what the value may be, when it is not a number of lo … hi
    int lo = 0, hi = -1;          // a number of lo … hi, when lo <= hi
    std::string_view help = {};   // the help line; "{}" stands for what the value may be
    bool repeatable = false;
    // The value may be left out ("[compact]"): the next word is taken only
    // when it is no option and no switch.
    bool optionalValue = false;
};

// s with its ASCII letters in lower case.
std::string lowerCase(std::string_view s);

// "1 … 999" or the row's words.
std::string takes(const OptionText& row);
// "--count N", "/Lnumber".
std::string synopsis(const OptionText& row);
// The rows as help lines, the descriptions lined up after the widest synopsis.
std::string helpLines(std::span<const OptionText> rows);

// The value an option was given: its text, and its number when the row takes one.
struct Given {
    std::string_view text;
    int number = 0;
};

// Thrown by a row's apply when the value is not one the option takes.
struct NotTaken {};

template <class Request>
struct Option {
    OptionText text;
    void (*apply)(Request&, const Given&);
};

// The nearest of names to word, when one is near enough to be the word meant.
std::optional<std::string_view> nearestName(std::string_view word, std::span<const std::string_view> names);

// The line for a word on the command line that is not one of names.
[[noreturn]] void unknownWord(std::string_view command, std::string_view word,
                              std::span<const std::string_view> names, std::string_view seeAlso);

// The parts of a command's parser that are the same whatever its request.
class OptionScan {
public:
    OptionScan(std::string_view command, std::span<const OptionText> rows, std::string_view seeAlso)
        : command_(command), rows_(rows), seeAlso_(seeAlso) {}
    // The row of word, or nothing when word is no option of the command.
    const OptionText* rowOf(std::string_view word) const;
    // The value of the row at args[i], i moved past it; throws BadOption when
    // it is missing, is itself an option, or is not one the row takes.
    Given valueOf(const OptionText& row, std::span<char* const> args, std::size_t& i) const;
    // args[i] is there and is neither an option nor a switch.
    bool hasPlainWord(std::span<char* const> args, std::size_t i) const;
    // Throws BadOption when row is given a second time and is not repeatable.
    void once(const OptionText& row);
    [[noreturn]] void unknown(std::string_view word) const;
    [[noreturn]] void notTaken(const OptionText& row, std::string_view value) const;

private:
    std::string_view command_;
    std::span<const OptionText> rows_;
    std::string_view seeAlso_;
    std::vector<const OptionText*> seen_;
};

// The texts of a table, in its order.
template <class Request>
std::vector<OptionText> textsOf(std::span<const Option<Request>> table) {
    std::vector<OptionText> texts;
    for (const Option<Request>& o : table) texts.push_back(o.text);
    return texts;
}

// Applies each word of args to r through table; a word that is no option is
// offered to other (the DOS switches of --sheets), which returns whether it
// took it.  Throws BadOption for the first word that is not taken.
template <class Request, class Other>
void scanOptions(Request& r, std::string_view command, std::span<const Option<Request>> table,
                 std::span<char* const> args, std::string_view seeAlso, Other other) {
    const std::vector<OptionText> texts = textsOf(table);
    OptionScan scan(command, texts, seeAlso);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        const OptionText* row = scan.rowOf(word);
        if (!row) {
            if (!other(r, word)) scan.unknown(word);
            continue;
        }
        scan.once(*row);
        const Option<Request>& option = table[static_cast<std::size_t>(row - texts.data())];
        const bool valueGiven =
            !row->value.empty() && (!row->optionalValue || scan.hasPlainWord(args, i + 1));
        const Given given = valueGiven ? scan.valueOf(*row, args, i) : Given{};
        try {
            option.apply(r, given);
        } catch (const NotTaken&) { scan.notTaken(*row, given.text); }
    }
}

}  // namespace daxo
