// The program entry.
#pragma once

namespace daxo {

// Start-up, then the main loop; never returns (the program ends through
// exitProgram or fatalStop).  The command tail is in commandLine.
[[noreturn]] void programEntry();

// The settings a run starts with, the game's or a command's: DAXO.CFG, the
// switches of the command tail over it, all brought into range, and the
// sheet options' defaults.
void startSettings();

// How start-up measures the timer when it must: calibrateTimer, unless a
// host's main puts a measure of its own around it (the web page measures
// only while it is seen).
void useTimerCalibration(void (*calibrate)());

// Every program-wide record back to its state at program start.
void resetProgramState();

// Practice rows (daxo --practice) for this run; set before programEntry.
void setPracticeRows(bool on);
// Called after each game's records are written (the web page shows the map of the sums anew).
void setAfterGameRecorded(void (*hook)());

}  // namespace daxo
