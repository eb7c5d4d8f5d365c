// daxo --history: the progress DAXO_LOG.CSV records, as a table and a chart
// on standard output, or as a picture (SVG, PNG or PDF).
#pragma once

#include <span>
#include <vector>

#include "commands/options.h"

namespace daxo {

// args are the words after --history; returns the exit code (0 shown,
// 1 the log or the picture could not be read or written, 2 a bad option).
int historyCommand(std::span<char* const> args);

// The options of --history, as its table describes them.
std::vector<OptionText> historyOptionTexts();

}  // namespace daxo
