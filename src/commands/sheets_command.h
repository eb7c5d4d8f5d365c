// daxo --sheets: problem and answer sheets made in one command, without a
// terminal, as a PDF, a print job or the game's text files.
#pragma once

#include <span>
#include <vector>

#include "commands/options.h"

namespace daxo {

// args are the words after --sheets; returns the exit code (0 made, 1 a file
// or the printer failed, 2 a bad option, with nothing written).
int sheetsCommand(std::span<char* const> args);

// The options of --sheets, as its table describes them.
std::vector<OptionText> sheetsOptionTexts();

}  // namespace daxo
