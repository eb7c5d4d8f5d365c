/*
 * Runs a command in a private tmux server and reads back what its pane shows. Calls on the session
 * go through run() to runProcess and on to spawnProcess, so each is a new tmux client, and the
 * socket in the session's work directory ties them to one server. DaxoRun wraps the game in shell
 * lines that leave small note files in that same directory, and its getters read them. The notes
 * appear in a fixed order with the exit status last, so wait for the exit before reading the
 * status or the later terminal settings.
 */
#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace daxo::e2e {

namespace {

// Inside single quotes the shell takes all characters as they are except the quote itself, which
// has to close the string, stand escaped and open it again: it's becomes 'it'\''s'. An empty
// string gives '', still one shell word.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A file that cannot be opened reads as an empty string, not as an error; the polling in
// DaxoRun::pid() relies on that.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

}  // namespace

int spawnProcess(pid_t& pid, const std::vector<std::string>& argv, const posix_spawn_file_actions_t& actions,
                 const std::map<std::string, std::string>& environment) {
    std::vector<std::string> env;
    // Inherited variables that environment also names are left out here, so no name stands twice.
    // One with an empty value is then not added below either, which is how it disappears.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!environment.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [k, v] : environment)
        if (!v.empty()) env.push_back(k + "=" + v);
    // These arrays point into the strings of env and argvCopy, so both vectors must be complete
    // before the first pointer is taken: a later push_back could move the strings. Both lists end
    // in a null pointer, as exec requires.
    std::vector<char*> envp, args;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvCopy = argv;
    for (std::string& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);
    // Started as from a desktop: every signal at its default and none blocked,
    // whatever the tests were started with (a shell's background job ignores
    // SIGINT and SIGQUIT, and the program keeps a signal ignored at its start).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The two signal sets have no effect unless their flags are set.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // The error number is the return value, not errno, so a caller passes rc to strerror. argv
    // needs at least the program's name.
    const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    return rc;
}

// Reads both pipes in one poll loop until each reaches its end, and then reaps the child. Reading
// one after the other could hang, with the child blocked on a full error pipe while the test waits
// for its output. No time limit applies here.
ProcessResult runProcess(const std::vector<std::string>& argv, const std::string& stdinPath,
                         const std::map<std::string, std::string>& environment) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    // File actions run in the child in the order they were added, so the pipe ends must be copied
    // to 1 and 2 before the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);

    pid_t pid = 0;
    int rc = spawnProcess(pid, argv, actions, environment);
    posix_spawn_file_actions_destroy(&actions);
    // The test must give up its own write ends: while one is open, read never reports the end and
    // the loop below would not finish.
    close(out[1]);
    close(err[1]);
    ProcessResult result;
    if (rc != 0) {
        close(out[0]);
        close(err[0]);
        // exitCode keeps its -1 here, which no process that ran can give.
        result.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
        return result;
    }
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    for (int open = 2; open > 0;) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // When the writer has gone and nothing is left to read, poll reports POLLHUP without
            // POLLIN, and the read that returns 0 is what closes the stream.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream can keep its place in the
                // array.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The shell's convention: a process killed by SIGKILL (9) gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// The condition is tested before the clock, so it runs at least once even with a deadline of zero.
// A condition that is slow itself is not interrupted and can overrun the deadline.
bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
}

TmuxSession::TmuxSession(const std::string& command, const Options& options) {
    char work[] = "/tmp/daxo-e2e-XXXXXX";
    if (!mkdtemp(work)) throw std::runtime_error("mkdtemp failed");
    work_ = work;
    // The server's socket in the session's own fresh directory: a name made
    // of the test's process id would, once the ids wrap round, reach a server
    // an earlier test left running, and drive its game instead of this one.
    socket_ = work_ + "/tmux.socket";
    directory_ = options.directory.empty() ? work_ + "/cwd" : options.directory;
    // An existing directory is no error, but its parent must exist already.
    std::filesystem::create_directory(directory_);

    // Without the status line the pane gets all the rows asked for; with it, 25 would leave the
    // program 24.
    std::ofstream(work_ + "/tmux.conf") << "set -g status off\nset -g history-limit 0\n";
    std::ofstream script(work_ + "/command.sh");
    script << "cd " << quoted(directory_) << " || exit 1\n"
           << "export LC_ALL=C.UTF-8 E2E_WORK=" << quoted(work_) << "\n"
           << "unset DAXO_AMBIGUOUS_WIDTH COLORTERM DAXO_COLOURS\n";
    // The options come after the defaults above and so override them. Names are written unquoted
    // and must be plain shell identifiers.
    for (const auto& [k, v] : options.environment)
        script << (v.empty() ? "unset " + k : "export " + k + "=" + quoted(v)) << "\n";
    script << command << "\n";
    // Closed now so that the whole script is on disk before tmux starts a shell on it.
    script.close();

    // The session name e2e is the target the later commands give with -t. The last argument is a
    // single shell command line, hence the quoted path.
    const ProcessResult started =
        run({"-f", work_ + "/tmux.conf", "new-session", "-d", "-x", std::to_string(options.columns), "-y",
             std::to_string(options.rows), "-s", "e2e", "sh " + quoted(work_ + "/command.sh")});
    if (started.exitCode != 0) throw std::runtime_error("tmux did not start the session: " + started.err);
}

TmuxSession::~TmuxSession() {
    // The server has to go first, as its socket lies in the directory removed next. The error_code
    // overload keeps a failed removal from throwing out of the destructor.
    tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(work_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args) const { return run(args).out; }

ProcessResult TmuxSession::run(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"tmux", "-u", "-S", socket_};
    // args follow tmux's global options directly, so they may begin with one more of these, as the
    // constructor's -f does, before the command.
    argv.insert(argv.end(), args.begin(), args.end());
    // Tests run from inside tmux must not talk to the tmux they run in.
    return runProcess(argv, "/dev/null", {{"LC_ALL", "C.UTF-8"}, {"TMUX", ""}});
}

std::string TmuxSession::screen() const { return tmux({"capture-pane", "-p", "-t", "e2e"}); }

std::string TmuxSession::styledScreen() const { return tmux({"capture-pane", "-p", "-e", "-t", "e2e"}); }

bool TmuxSession::waitFor(std::string_view text, std::chrono::milliseconds deadline) const {
    // Rows are separated by newlines, so a text that wraps onto the next row is not found.
    return eventually([&] { return screen().find(text) != std::string::npos; }, deadline);
}

bool TmuxSession::waitForAbsence(std::string_view text, std::chrono::milliseconds deadline) const {
    return eventually([&] { return screen().find(text) == std::string::npos; }, deadline);
}

void TmuxSession::sendKeys(const std::string& keyName) const { tmux({"send-keys", "-t", "e2e", keyName}); }

void TmuxSession::sendText(const std::string& text) const {
    // tmux refuses a command much longer than this; the pieces arrive one after another.
    constexpr std::size_t Piece = 4096;
    for (std::size_t at = 0; at < text.size();) {
        // A cut that falls on a UTF-8 continuation byte (10xxxxxx) moves back to the character's
        // first byte. In a long text of three-byte characters, 4096 is the second byte of the one
        // that starts at 4095, so the piece ends at 4095. This relies on valid UTF-8.
        std::size_t end = std::min(at + Piece, text.size());
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // With -l the text is taken literally: Enter is typed as five letters, not as the key.
        tmux({"send-keys", "-t", "e2e", "-l", text.substr(at, end - at)});
        at = end;
    }
}

void TmuxSession::sendBytes(std::string_view bytes) const {
    std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
    char hex[3];
    // The unsigned type matters: a byte such as 0xE3 must print as e3, not as a sign-extended
    // number that overflows hex.
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        args.emplace_back(hex);
    }
    tmux(args);
}

void TmuxSession::sendMouse(int button, int column, int row, bool release) const {
    // A press of button 0 at column 10, row 5 is ESC [<0;10;5M; the release ends in m. SGR reports
    // count cells from 1.
    sendBytes("\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row) +
              (release ? "m" : "M"));
}

void TmuxSession::resize(int columns, int rows) const {
    tmux({"resize-window", "-t", "e2e", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxSession::pane(const std::string& format) const {
    return trimmed(tmux({"display-message", "-p", "-t", "e2e", format}));
}

// The inner shell notes its own process id and then becomes the launcher or the program through
// exec, so the noted id stays valid; with a launcher it is the launcher's. rc is saved at once
// because the next command overwrites $?. The status is written under another name and renamed
// last, so once it exists it is complete and stty.after is already there. arguments and launcher
// go in unquoted, as shell words. The final sleep keeps the pane alive for later queries.
DaxoRun::DaxoRun(const std::string& arguments, const TmuxSession::Options& options,
                 const std::string& launcher, const std::string& program)
    : session(
          "stty -g > \"$E2E_WORK/stty.before\"\n"
          "sh -c 'echo $$ > \"$E2E_WORK/daxo.pid\"; exec \"$0\" \"$@\"' " +
              launcher + " " + quoted(program) + " " + arguments +
              "\n"
              "rc=$?\n"
              "stty -g > \"$E2E_WORK/stty.after\"\n"
              "echo $rc > \"$E2E_WORK/status.new\" && mv \"$E2E_WORK/status.new\" \"$E2E_WORK/status\"\n"
              "exec sleep 3600",
          options) {}

std::string DaxoRun::note(const std::string& name) const {
    return trimmed(readWhole(session.workDirectory() + "/" + name));
}

bool DaxoRun::waitForExit(std::chrono::milliseconds deadline) const {
    return eventually([&] { return std::filesystem::exists(session.workDirectory() + "/status"); }, deadline);
}

// stoi throws on an empty note, so call this after waitForExit has returned true.
int DaxoRun::exitStatus() const { return std::stoi(note("status")); }

int DaxoRun::pid() const {
    // The redirection creates the file before echo fills it, so the wait is for content and not
    // for existence.
    eventually([&] { return !note("daxo.pid").empty(); });
    return std::stoi(note("daxo.pid"));
}

std::string DaxoRun::sttyBefore() const { return note("stty.before"); }
std::string DaxoRun::sttyAfter() const { return note("stty.after"); }

void expectTerminalAsItWas(const DaxoRun& run) {
    // Without this check two missing notes would compare equal below.
    EXPECT_FALSE(run.sttyBefore().empty());
    EXPECT_EQ(run.sttyAfter(), run.sttyBefore());
    EXPECT_EQ(run.session.pane("#{alternate_on}"), "0");
    EXPECT_EQ(run.session.pane("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
    EXPECT_EQ(run.session.pane("#{cursor_flag}"), "1");
}

// A failed ASSERT leaves this function but not the test that called it.
void expectAnOrdinaryEndFromTheMainMenu(const DaxoRun& run) {
    ASSERT_TRUE(run.session.waitFor("[ESC]...おわり")) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 0);
    expectTerminalAsItWas(run);
}

void expectTheSaveAtTheEndToBeTheFatalStop(const DaxoRun& run) {
    ASSERT_TRUE(run.session.waitFor("[ESC]...おわり")) << run.session.screen();
    run.session.sendKeys("Escape");
    ASSERT_TRUE(run.waitForExit()) << run.session.screen();
    EXPECT_EQ(run.exitStatus(), 1);
    expectTerminalAsItWas(run);
    // The pane outlives the game, so its last picture can still be read after the exit.
    const std::string screen = run.session.screen();
    EXPECT_NE(screen.find("オープンされていないファイルをアクセスしました。"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("ま た ね"), std::string::npos) << screen;
}

TmuxSession::Options inDirectory(const std::string& directory,
                                 const std::map<std::string, std::string>& environment) {
    TmuxSession::Options options;
    options.directory = directory;
    options.environment = environment;
    return options;
}

PreparedDirectory::PreparedDirectory(const std::string& config) {
    char path[] = "/tmp/daxo-cwd-XXXXXX";
    if (!mkdtemp(path)) throw std::runtime_error("mkdtemp failed");
    path_ = path;
    if (!config.empty()) std::ofstream(path_ + "/DAXO.CFG", std::ios::binary) << config;
}

PreparedDirectory::~PreparedDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// Blank rows in between stay as empty strings, so row r is at index r - 1; the final newline adds
// no extra line.
std::vector<std::string> linesOf(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string row(const std::string& screen, int r) {
    std::vector<std::string> lines = linesOf(screen);
    return r >= 1 && r <= static_cast<int>(lines.size()) ? lines[r - 1] : std::string();
}

std::vector<int> fullWidthDigitsIn(const std::string& line) {
    std::vector<int> digits;
    // Going on byte by byte cannot match in the middle of a character, as 0xEF is never a
    // continuation byte. EF BC 95 gives 0x95 - 0x90 = 5.
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        if (static_cast<unsigned char>(line[i]) == 0xEF && static_cast<unsigned char>(line[i + 1]) == 0xBC) {
            const auto third = static_cast<unsigned char>(line[i + 2]);
            if (third >= 0x90 && third <= 0x99) digits.push_back(third - 0x90);
        }
    }
    return digits;
}

std::string fileIn(const std::string& directory, const std::string& name) {
    return readWhole(directory + "/" + name);
}

std::string withoutSanitizerNote(const std::string& err) {
    // Both lines of the heading must match, so a row of dashes alone cuts nothing.
    const std::size_t note =
        err.find("-----------------------------------------------------\nSuppressions used:");
    return note == std::string::npos ? err : err.substr(0, note);
}

}  // namespace daxo::e2e
