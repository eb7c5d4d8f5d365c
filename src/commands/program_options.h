// The words daxo itself takes before the game starts (the DOS switches,
// --window, --help, --version), and the help made from the tables of the
// game and of its commands.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/options.h"

namespace daxo {

// What the words of the game's command line ask for.
struct GameStart {
    enum class Kind { Play, Help, Version } kind = Kind::Play;
    bool window = false;
    bool practice = false;
    std::optional<std::string> player;  // --player NAME
    std::string tail;                   // the words the game's own switch reader sees, in UTF-8
};

// The game's words; nothing once a word it does not take (an option of two
// dashes it does not know, or one that resembles an option of daxo) is said
// on standard error.  Any other word goes to the command tail, where the
// game ignores what it does not know, as it always did.
std::optional<GameStart> parseGameWords(std::span<char* const> args);

// Whether word is one of the DOS switches written out as the game reads them
// (/M, /m, /L20, or several joined by commas), and nothing else.
bool takesDosSwitches(std::string_view word);

// The game's own options: the DOS switches, then those of two dashes.
std::vector<OptionText> gameOptionTexts();

// The player's name: --player's, else DAXO_PLAYER's (env, null when unset);
// nothing once a name that is not one is said on standard error.
std::optional<std::string> playerNameOf(const std::optional<std::string>& given, const char* env);

// The row of --player NAME, which the commands take as the game does.
OptionText playerOptionText(std::string_view help);
// The player's name of a --player value; throws NotTaken for one that is not a name.
std::string playerNameGiven(const Given& g);

// daxo --help.
std::string usageText(std::string_view version);

}  // namespace daxo
