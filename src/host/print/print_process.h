// Programs run for the printer (the print queue's lp), without a shell: every
// argument reaches the program as it is written here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace daxo {

struct ProgramResult {
    bool ran = false;    // the program was found and started
    int exitCode = -1;   // -1 when it was ended by a signal
    std::string output;  // its standard output, when asked for
};

// Runs the program (looked up on PATH) with input on its standard input and
// waits for it.  Its standard error is dropped, as is its standard output
// unless captured, so that nothing it says lands on the game's screen.
ProgramResult runProgram(const std::vector<std::string>& argv, std::string_view input = {},
                         bool captureOutput = false);

// A program left running until stop() or the end of the object.
class BackgroundProgram {
public:
    explicit BackgroundProgram(const std::vector<std::string>& argv);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Still running: it has not ended since it was started.
    bool running();
    // Asks it to end and waits until it has.
    void stop();

private:
    int pid_ = -1;
};

}  // namespace daxo
