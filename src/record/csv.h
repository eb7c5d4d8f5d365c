// The CSV of the logs of our own (RFC 4180): fields quoted where they must be,
// and the date and time forms their lines begin with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace daxo {

// The fields of a CSV line; quoted fields may hold commas and doubled quotes.
// Nothing when a quote is left open.
std::optional<std::vector<std::string>> csvFields(std::string_view line);
// A field as written: quoted, its quotes doubled, when it holds a comma, a
// quote or a line end.
std::string csvField(std::string_view text);

bool isLogDate(std::string_view s);  // YYYY-MM-DD
bool isLogTime(std::string_view s);  // HH:MM:SS

// Calls f with each line of text, its line end (LF or CR LF) removed.
template <class F>
void forEachLine(std::string_view text, F&& f) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
    }
}

}  // namespace daxo
