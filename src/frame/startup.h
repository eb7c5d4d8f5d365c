// The program entry.
#pragma once

namespace daxo {

// Start-up, then the main loop; never returns (the program ends through
// exitProgram or fatalStop).  The command tail is in commandLine.
[[noreturn]] void programEntry();

// Every program-wide record back to its state at program start.
void resetProgramState();

// Practice rows (daxo --practice) for this run; set before programEntry.
void setPracticeRows(bool on);

}  // namespace daxo
