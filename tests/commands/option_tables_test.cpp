// The option tables of daxo and its commands against what a reader sees of
// them: daxo --help, both manual pages and the README's tables.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/history_command.h"
#include "commands/program_options.h"
#include "commands/sheets_command.h"

namespace daxo {
namespace {

// Reads the file as raw bytes, with no newline translation. EXPECT is used because ASSERT can't
// return from a function with a result; after a failed open the text is empty and the caller goes
// on.
std::string sourceFile(const std::string& path) {
    std::ifstream in(std::string(DAXO_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text from the line `from` up to the line `to` (both lines starting so).
std::string between(const std::string& text, const std::string& from, const std::string& to) {
    // The leading newline ties the match to the start of a line, so a heading on the very first
    // line of the text is not found. The result begins with that newline and includes the from
    // line but not the to line.
    std::size_t a = text.find("\n" + from);
    EXPECT_NE(a, std::string::npos) << from;
    // Without this return, a + 1 would wrap to 0 and substr would throw on npos. A missing end
    // line is milder: the rest of the text is returned.
    if (a == std::string::npos) return {};
    std::size_t b = text.find("\n" + to, a + 1);
    EXPECT_NE(b, std::string::npos) << to;
    return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

std::string roffWord(std::string word) {
    if (word.size() >= 2 && word.front() == '"') word = word.substr(1, word.size() - 2);
    std::string plain;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Only the backslash of an escaped hyphen is dropped, so \-\-pdf becomes --pdf and other
        // backslashes stay.
        if (word[i] == '\\' && i + 1 < word.size() && word[i + 1] == '-') continue;
        plain += word[i];
    }
    return plain;
}

// One option of a manual page: the name after a .TP, whether a value
// follows it, and the paragraph that describes it.
struct ManEntry {
    std::string name;
    bool value = false;
    std::string text;
};

// Reads line by line with one flag: the line after .TP is the tag, and the lines up to the next
// .TP are its description. Text ahead of the first .TP belongs to no option and is passed over.
std::vector<ManEntry> manEntries(const std::string& section) {
    std::vector<ManEntry> entries;
    std::istringstream in(section);
    std::string line;
    bool tagNext = false;
    while (std::getline(in, line)) {
        if (tagNext) {
            std::istringstream words(line);
            std::string macro, name, value;
            // Splitting at spaces is enough for the value, since only its presence counts. The
            // macro name is read just to step over it.
            words >> macro >> name >> value;
            entries.push_back({roffWord(name), !value.empty(), ""});
            tagNext = false;
        } else if (line == ".TP") {
            tagNext = true;
        } else if (!entries.empty()) {
            entries.back().text += line + "\n";
        }
    }
    return entries;
}

std::set<std::string> namesOf(const std::vector<OptionText>& rows) {
    std::set<std::string> names;
    for (const OptionText& row : rows) names.insert(std::string(row.name));
    return names;
}

// The options a --help text lists, a line each, and whether each takes a value.
std::vector<ManEntry> helpEntries(const std::string& help) {
    std::vector<ManEntry> entries;
    // Two spaces, the name, an optional value, then at least two spaces before the description.
    // The value may touch the name (group 2) or follow after a single space (group 3); lines of
    // any other form, such as continuation lines, are skipped.
    static const std::regex Line(R"(^  ([-/][-/?A-Za-z]*)(\S*)( [^ ]\S*)?  )");
    std::istringstream in(help);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, Line)) {
            std::string name = m[1];
            bool value = m[3].matched || m[2].length() > 0;
            // Letters of a value written right behind a switch are taken into group 1, so /Lnumber
            // arrives whole and is cut to /L. The two characters of /? stay as they are.
            if (name.starts_with("/") && name.size() > 2) {  // /Lnumber
                value = true;
                name = name.substr(0, 2);
            }
            entries.push_back({name, value, line});
        }
    return entries;
}

// A command's rows against the entries a reader finds: the same names, a
// value where the row takes one, and a number range written out.
void expectSameOptions(const std::vector<OptionText>& rows, const std::vector<ManEntry>& entries,
                       bool ranges) {
    std::set<std::string> listed;
    for (const ManEntry& e : entries) listed.insert(e.name);
    // Comparing sets shows a name missing on either side, but a name listed twice counts once.
    EXPECT_EQ(listed, namesOf(rows));
    for (const ManEntry& e : entries)
        for (const OptionText& row : rows)
            if (row.name == e.name) {
                SCOPED_TRACE(e.name);
                EXPECT_EQ(e.value, !row.value.empty()) << e.text;
                // A row whose lo is above its hi has no range to look for.
                if (ranges && row.lo <= row.hi) {
                    // The word boundaries keep 1 from matching inside 10, and [^\n] requires both
                    // numbers on one line, the lower one first.
                    const std::regex range("\\b" + std::to_string(row.lo) + "\\b[^\\n]*?\\b" +
                                           std::to_string(row.hi) + "\\b");
                    EXPECT_TRUE(std::regex_search(e.text, range)) << e.text;
                }
            }
}

// Apart from file, each field is the start of a heading line, in the order of the page. A heading
// ends one section and begins the next, so moving a section in a manual page means changing this
// order too.
struct Page {
    const char* file;
    const char* options;
    const char* sheets;
    const char* history;
    const char* end;
};

TEST(OptionTables, BothManualPagesListExactlyTheOptionsOfEachTable) {
    for (const Page& page :
         {Page{"docs/daxo.6.in", ".SH OPTIONS", ".SS Worksheets", ".SS Progress", ".SH KEYS"},
          Page{"docs/daxo.ja.6.in", ".SH オプション", ".SS 用紙を作る", ".SS 記録を見る", ".SH キー"}}) {
        SCOPED_TRACE(page.file);
        const std::string man = sourceFile(page.file);
        expectSameOptions(gameOptionTexts(), manEntries(between(man, page.options, page.sheets)), true);
        expectSameOptions(sheetsOptionTexts(), manEntries(between(man, page.sheets, page.history)), true);
        expectSameOptions(historyOptionTexts(), manEntries(between(man, page.history, page.end)), true);
    }
}

TEST(OptionTables, TheHelpListsExactlyTheOptionsOfEachTableWithinEightyColumns) {
    const std::string help = usageText("9.9");
    expectSameOptions(gameOptionTexts(), helpEntries(between(help, "Usage: daxo [", "Usage: daxo --sheets")),
                      false);
    expectSameOptions(sheetsOptionTexts(),
                      helpEntries(between(help, "Usage: daxo --sheets", "Usage: daxo --history")), true);
    expectSameOptions(historyOptionTexts(),
                      helpEntries(between(help, "Usage: daxo --history", "The terminal")), true);
    std::istringstream in(help);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t columns = 0;
        // Counts code points by leaving out UTF-8 continuation bytes, those of the form 10xxxxxx,
        // so a three-byte character adds one column.
        for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
        EXPECT_LE(columns, 80u) << line;
    }
}

TEST(OptionTables, TheReadmesTablesListTheSwitchesAndTheOptionsOfSheets) {
    const std::string readme = sourceFile("README.md");
    std::vector<ManEntry> switches, sheets;
    // The first matches rows such as "| /L*number* |", with the value in italics; the second wants
    // the option and its value together in backquotes. In both, group 2 matched means that a value
    // is taken.
    static const std::regex Switch(R"(^\| (/[A-Z])(\*\w+\*)? \|)"), Sheet(R"(^\| `(--[a-z-]+)( [^`]+)?` \|)");
    std::istringstream in(between(readme, "## Command-line switches", "## Files"));
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, Switch)) switches.push_back({m[1], m[2].matched, line});
    std::istringstream sheetPart(between(readme, "| option | meaning | default |", "One of `--pdf`"));
    while (std::getline(sheetPart, line))
        if (std::regex_search(line, m, Sheet)) sheets.push_back({m[1], m[2].matched, line});
    std::vector<OptionText> dos;
    // The README's switch table is held only to the one-letter slash switches, so long options and
    // /? are filtered out of the game's rows first.
    for (const OptionText& row : gameOptionTexts())
        if (row.name.size() == 2 && row.name[0] == '/' && row.name != "/?") dos.push_back(row);
    expectSameOptions(dos, switches, false);
    expectSameOptions(sheetsOptionTexts(), sheets, true);
}

}  // namespace
}  // namespace daxo
