// The program entry.
#pragma once

namespace daxo {

// Start-up, then the main loop; never returns (the program ends through
// exitProgram or fatalStop).  The command tail is in commandLine.
[[noreturn]] void programEntry();

// Every program-wide record back to its state at program start.
void resetProgramState();

}  // namespace daxo
