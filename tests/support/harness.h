// Running the whole program, or single operations, against the test host.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/sjis.h"
#include "frame/startup.h"
#include "host/console/virtual_console.h"
#include "platform/screen.h"
#include "support/test_host.h"

namespace daxo {

// Starts the program with a fresh state and this command tail; returns its exit code.
int runProgram(TestHost& host, std::string_view commandTail = {});

// Runs f (which is expected to end the program) and returns the exit code.
template <class F>
int exitCodeOf(F&& f) {
    try {
        f();
    } catch (const ProgramExit& e) { return e.code; }
    ADD_FAILURE() << "the program did not end";
    return -1;
}

// Runs f until it waits for input that the script no longer holds, which is
// how a test looks at the screen in the middle of an action.
template <class F>
void untilWaiting(F&& f) {
    try {
        f();
    } catch (const ScriptExhausted&) { return; } catch (const ProgramExit& e) {
        ADD_FAILURE() << "the program ended with " << e.code << " instead of waiting for input";
        return;
    }
    ADD_FAILURE() << "the program did not wait for input";
}

// The overflow handler of every test: a text that does not fit its buffer fails the test.
void failOnTextOverflow(std::size_t capacity, std::size_t needed);

// The Shift-JIS text as UTF-8, for readable failure messages.
std::string toUtf8(std::string_view sjis);

// The attributes a cell takes when printed in this style.
CellAttributes attributesOf(Style style, int reverseColourMode = 1);

// A DAXO.CFG as the program writes it.
std::string configFile(int digitCount, int tileDisplay, int inputMode, int recordModeInFile, int lineStyle,
                       int fmBeep, int useMouse, int reverseColourMode, int timerAdjust);

// A test with a fresh program state bound to its own test host.
class DaxoTest : public ::testing::Test {
protected:
    TestHost host;
    void SetUp() override;
    int run(std::string_view commandTail = {}) { return runProgram(host, commandTail); }
    // Runs the program until it waits for input after the script has run out.
    void runUntilWaiting(std::string_view commandTail = {}) {
        untilWaiting([&] { runProgram(host, commandTail); });
    }
    // The screen text at (row, column) as UTF-8.
    std::string screenUtf8(int row, int column, int len) const {
        return toUtf8(host.screen.text(row, column, len));
    }
};

}  // namespace daxo
