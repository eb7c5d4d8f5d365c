// The command-line switches /L, /M, /B, /V and /F.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace daxo {

// One switch of the command tail: the two characters that name it (either
// case), the value written right after them, its help line, and what it does
// with the rest of its word.
struct DosSwitch {
    std::string_view name;   // "/L"
    std::string_view value;  // "number"; empty when the rest of the word does not count
    std::string_view help;
    void (*apply)(const std::string& rest);
};

// The switches, in the order of the help.
std::span<const DosSwitch> dosSwitches();

// The switch a word of the tail starts with, or nothing.
const DosSwitch* dosSwitchOf(std::string_view word);

void applyCommandLine();

}  // namespace daxo
