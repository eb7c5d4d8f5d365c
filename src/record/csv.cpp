/*
 * Splits CSV lines into fields, quotes fields for writing and checks the form of dates and times.
 * csvFields walks the line byte by byte with one flag for being inside quotes, where a comma is
 * plain text and a doubled quote gives one. The date and time checks cover length, separators and
 * digits but no ranges, so 2024-99-99 passes.
 */
#include "record/csv.h"

#include <initializer_list>

namespace daxo {

namespace {

bool digitsAt(std::string_view text, std::initializer_list<std::size_t> at) {
    for (std::size_t i : at)
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> csvFields(std::string_view line) {
    // Starting with one field means an empty line gives one empty field, and "a," gives two.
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

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

bool isLogDate(std::string_view s) {
    return s.size() == 10 && s[4] == '-' && s[7] == '-' && digitsAt(s, {0, 1, 2, 3, 5, 6, 8, 9});
}

bool isLogTime(std::string_view s) {
    return s.size() == 8 && s[2] == ':' && s[5] == ':' && digitsAt(s, {0, 1, 3, 4, 6, 7});
}

}  // namespace daxo
