/*
 * Turns the words of a plain daxo run into a GameStart and builds the help texts from the option
 * tables. Each word is first looked up in the Own table; one with no row there goes to
 * takeGameWord, which refuses it or adds it to the tail that the game's switch reader gets. The
 * DOS switches have no row in Own, so parsing never checks them here, while takesDosSwitches does
 * that for callers that must refuse bad ones. The help functions read the same rows, so parser and
 * help stay in step.
 */
#include "commands/program_options.h"

#include "commands/history_command.h"
#include "commands/messages.h"
#include "commands/sheets_command.h"
#include "frame/command_line.h"
#include "platform/text.h"

namespace daxo {

namespace {

const Option<GameStart> Own[] = {
    {{.name = "/?", .help = "this text"}, [](GameStart& g, const Given&) { g.kind = GameStart::Kind::Help; }},
    {{.name = "--window", .help = "play in a window (also when there is no terminal but a display)"},
     [](GameStart& g, const Given&) { g.window = true; }},
    {{.name = "--help", .help = "this text"},
     [](GameStart& g, const Given&) { g.kind = GameStart::Kind::Help; }},
    {{.name = "--version", .help = "the version"},
     [](GameStart& g, const Given&) { g.kind = GameStart::Kind::Version; }},
};

constexpr std::string_view Commands[] = {"--sheets", "--history"};

constexpr const char* SeeHelp = N_("see daxo --help");

// Every option of two dashes daxo knows in first place.
std::vector<std::string_view> longNames() {
    // "/?" has no dashes and is left out, so the names offered as near matches are the commands
    // and the "--" options.
    std::vector<std::string_view> names(std::begin(Commands), std::end(Commands));
    for (const Option<GameStart>& o : Own)
        if (o.text.name.starts_with("--")) names.push_back(o.text.name);
    return names;
}

bool takeGameWord(GameStart& g, std::string_view word) {
    const std::vector<std::string_view> names = longNames();
    // This comes before the test for two dashes, or a misplaced "--sheets" would be reported as an
    // unknown word.
    for (std::string_view command : Commands)
        if (word == command)
            throw BadOption{"daxo: " + say(tr("%s goes before every other word"), {command})};
    // Two dashes are refused whatever follows them, a single dash only when the word comes near a
    // known name. unknownWord does not return, so what gets past this line belongs to the tail.
    if (word.starts_with("--") || (word.starts_with('-') && nearestName(word, names)))
        unknownWord("daxo", word, names, tr(SeeHelp));
    // One space parts the words: "/M" and "/L20" become "/M /L20".
    if (!g.tail.empty()) g.tail += ' ';
    g.tail += word;
    return true;
}

std::string bracketed(std::span<const OptionText> rows) {
    std::string s;
    for (const OptionText& row : rows) s += " [" + synopsis(row) + "]";
    return s;
}

}  // namespace

std::optional<GameStart> parseGameWords(std::span<char* const> args) {
    return parseOptions(
        [](std::span<char* const> words) {
            GameStart g;
            scanOptions<GameStart>(g, "daxo", Own, words, tr(SeeHelp), takeGameWord);
            return g;
        },
        args);
}

bool takesDosSwitches(std::string_view word) {
    if (word.empty()) return false;
    // The bound is <= so that the empty piece after a trailing comma is looked up too, not passed
    // over. After the last piece comma is the word's size, so at ends one beyond it and the loop
    // stops.
    for (std::size_t at = 0; at <= word.size();) {
        std::size_t comma = word.find(',', at);
        if (comma == std::string_view::npos) comma = word.size();
        const std::string_view piece = word.substr(at, comma - at);
        const DosSwitch* s = dosSwitchOf(piece);
        if (!s) return false;
        // Cuts off the switch itself, leaving "20" of "/L20". substr throws on a piece shorter
        // than two characters, so the lookup has to come first.
        const std::string_view rest = piece.substr(2);
        // A switch without a value must end here; one with a value needs a number, and a single
        // minus before it is allowed.
        if (s->value.empty() ? !rest.empty()
                             : !numberIn(rest.starts_with('-') ? rest.substr(1) : rest, 0, 99999999))
            return false;
        at = comma + 1;
    }
    return true;
}

std::vector<OptionText> gameOptionTexts() {
    std::vector<OptionText> texts;
    for (const DosSwitch& s : dosSwitches())
        texts.push_back({.name = s.name, .value = s.value, .help = s.help});
    for (const OptionText& own : textsOf<GameStart>(Own)) texts.push_back(own);
    return texts;
}

std::string usageText(std::string_view version) {
    std::vector<OptionText> switches;
    // Name and value are enough here, as bracketed prints only the synopsis; the help lines come
    // from gameOptionTexts.
    for (const DosSwitch& s : dosSwitches()) switches.push_back({.name = s.name, .value = s.value});
    const std::vector<OptionText> history = historyOptionTexts();
    return "DAXO " + std::string(version) + " — ぽこたまる, the addition drill\n\n" + "Usage: daxo" +
           bracketed(switches) + " [--window]\n" + helpLines(gameOptionTexts()) +
           "Switches may be written in either case and override DAXO.CFG for this run.\n"
           "\n"
           "Usage: daxo --sheets (--pdf FILE | --print | --text) [options] [switches]\n"
           "Makes problem and answer sheets without a terminal, with the game's generator.\n" +
           helpLines(sheetsOptionTexts()) +
           "\n"
           "Usage: daxo --history" +
           bracketed(history) +
           "\n"
           "Each game that ends adds a line to DAXO_LOG.CSV (DAXO_HISTORY=0 turns it off).\n"
           "  (nothing)     for each digit count: games, best time, median of the last 10,\n"
           "                mistakes per game, and the times of the last 30 games as a chart\n" +
           helpLines(history) +
           "\n"
           "The terminal must be at least 80 x 25; DAXO_AMBIGUOUS_WIDTH=1 or 2 sets the\n"
           "width of the East Asian ambiguous characters when the terminal's own guess is\n"
           "wrong.\n"
           "With COLORTERM=truecolor (or 24bit) the screen is drawn in the DOS palette;\n"
           "DAXO_COLOURS=16 or 24bit chooses instead.\n"
           "The manual: man daxo.\n";
}

}  // namespace daxo
