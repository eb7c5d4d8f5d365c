// Driving the real binary in a real terminal: a detached tmux server of its
// own (its own socket, no user configuration), one pane of a fixed size, and
// a fresh temporary current directory.
//
//     DaxoRun run("/L1000");
//     ASSERT_TRUE(run.session.waitFor("[ESC]...おわり"));
//     run.session.sendKeys("Escape");
//     ASSERT_TRUE(run.waitForExit());
//     EXPECT_EQ(run.exitStatus(), 0);
//
// Every wait polls until the condition holds or a generous deadline passes,
// so the tests do not depend on the machine's speed.
#pragma once

#include <spawn.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace daxo::e2e {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds Deadline = 30s;

struct ProcessResult {
    int exitCode = -1;  // 128 + the signal when it was killed
    std::string out, err;
};

// Starts argv[0] (looked up on PATH) with the file actions given, in the test's
// own environment with the variables of environment set on top (an empty value
// takes the variable away), every signal at its default and none blocked;
// posix_spawnp's result, 0 when it started.
int spawnProcess(pid_t& pid, const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions,
                 const std::map<std::string, std::string>& environment);

// Runs argv[0] (looked up on PATH) with standard input from stdinPath and
// waits for it.  Extra environment variables are added to the test's own; an
// empty value takes the variable away.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& stdinPath = "/dev/null",
                         const std::map<std::string, std::string>& environment = {});

// What a process wrote on standard error, without the note of the
// suppressions a sanitizer build adds at its end.
std::string withoutSanitizerNote(const std::string& err);

// Polls condition every 50 ms until it holds (true) or the deadline passes (false).
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline = Deadline);

class TmuxSession {
public:
    struct Options {
        int columns = 80, rows = 25;
        // For the command, on top of a UTF-8 locale; an empty value takes the variable away.
        std::map<std::string, std::string> environment;
        // The command's current directory, the test's own; by default a fresh empty one.
        std::string directory;
    };

    // Starts the shell command in a new pane; its current directory is
    // directory(), and $E2E_WORK names workDirectory() for notes of its own.
    explicit TmuxSession(const std::string& command, const Options& options);
    explicit TmuxSession(const std::string& command) : TmuxSession(command, Options{}) {}
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The command's current directory.
    const std::string& directory() const { return directory_; }
    // Where the session keeps its own files (outside directory()).
    const std::string& workDirectory() const { return work_; }

    // The pane's text, one line a row, wide characters once each.
    std::string screen() const;
    // The same with the colours and attributes as escape sequences of tmux's own.
    std::string styledScreen() const;
    bool waitFor(std::string_view text, std::chrono::milliseconds deadline = Deadline) const;
    bool waitForAbsence(std::string_view text, std::chrono::milliseconds deadline = Deadline) const;

    // Keys by tmux's names: "Escape", "Enter", "Up", "F1", "C-c".
    void sendKeys(const std::string& keyName) const;
    // Characters typed as they are (UTF-8); a long text arrives in pieces, as a paste does.
    void sendText(const std::string& text) const;
    // Bytes as a terminal would send them (a mouse report, an escape sequence).
    void sendBytes(std::string_view bytes) const;
    // An SGR mouse report for a press or release of button (0 left, 2 right) at a cell.
    void sendMouse(int button, int column, int row, bool release) const;
    void resize(int columns, int rows) const;

    // A tmux format of the pane: "#{alternate_on}", "#{mouse_any_flag}", "#{cursor_flag}", …
    std::string pane(const std::string& format) const;

    std::string tmux(const std::vector<std::string>& args) const;

private:
    ProcessResult run(const std::vector<std::string>& args) const;

    std::string socket_, work_, directory_;
};

// The game in a TmuxSession, started by a shell that notes the terminal's
// settings (stty -g) before and after it, its exit status and its process id,
// and then keeps the pane open.  A launcher (shell words, such as a tracer
// with its options) runs the game as its command.  The program is the build's
// unless another is named (a path, or a name looked up on the session's PATH).
class DaxoRun {
public:
    DaxoRun(const std::string& arguments, const TmuxSession::Options& options,
            const std::string& launcher = {}, const std::string& program = DAXO_BINARY);
    explicit DaxoRun(const std::string& arguments) : DaxoRun(arguments, TmuxSession::Options{}) {}

    bool waitForExit(std::chrono::milliseconds deadline = Deadline) const;
    int exitStatus() const;  // 128 + the signal when it was killed
    int pid() const;
    std::string sttyBefore() const;
    std::string sttyAfter() const;

    TmuxSession session;

private:
    std::string note(const std::string& name) const;
};

// After the game: the mode as before, the ordinary screen, no mouse reporting, a cursor.
void expectTerminalAsItWas(const DaxoRun& run);
// ESC at the main menu ends the program: exit code 0 and the terminal as it was.
void expectAnOrdinaryEndFromTheMainMenu(const DaxoRun& run);
// ESC at the main menu saves DAXO.CFG, which cannot be written: the first write
// is the fatal stop, with exit code 1, its message and no farewell, and the
// terminal as it was.
void expectTheSaveAtTheEndToBeTheFatalStop(const DaxoRun& run);

// Options for a session in the test's own directory.
TmuxSession::Options inDirectory(const std::string& directory,
                                 const std::map<std::string, std::string>& environment = {});

// A fresh current directory that holds DAXO.CFG (unless it is empty) before the program starts.
class PreparedDirectory {
public:
    explicit PreparedDirectory(const std::string& config);
    ~PreparedDirectory();
    PreparedDirectory(const PreparedDirectory&) = delete;
    PreparedDirectory& operator=(const PreparedDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The pane's rows, one a line, the first at index 0.
std::vector<std::string> linesOf(const std::string& screen);
// One row of the pane, counted from 1; empty past the last.
std::string row(const std::string& screen, int r);
// The full-width digits (UTF-8 EF BC 90 … EF BC 99) of one pane line, left to right.
std::vector<int> fullWidthDigitsIn(const std::string& line);

// The text of a file in a directory, empty when there is none.
std::string fileIn(const std::string& directory, const std::string& name);

}  // namespace daxo::e2e
