/*
 * Starts programs with posix_spawnp and collects them with waitpid. runProgram passes input and
 * output through temporary files and waits for the end, while BackgroundProgram holds on to the
 * process id and asks after it later. Both go through spawn, which gives the child the descriptors
 * listed in a SpawnActions and default signal handling.
 */
#include "host/print/print_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

extern char** environ;

namespace daxo {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TempFile = std::unique_ptr<std::FILE, FileCloser>;

// An unnamed file of ours: gone as soon as it is closed, never seen by anyone else.
TempFile tempFileWith(std::string_view bytes) {
    TempFile f(std::tmpfile());
    if (!f) return nullptr;
    // The flush brings the buffered bytes into the file before the offset is moved. The rewind
    // matters because the child shares this offset and would otherwise begin reading at the end.
    if ((!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) ||
        std::fflush(f.get()) != 0 || lseek(fileno(f.get()), 0, SEEK_SET) != 0)
        return nullptr;
    return f;
}

// The pointers lead into argv's own strings, so argv must outlive the result; the closing null
// ends the list for the child.
std::vector<char*> argumentVector(const std::vector<std::string>& argv) {
    std::vector<char*> v;
    for (const std::string& a : argv) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

// Owns the list of descriptor changes made in the child before the program starts. It is not
// copied, since each copy would destroy the same list.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void from(int fd, int target) { posix_spawn_file_actions_adddup2(&actions_, fd, target); }
    void toNowhere(int target) {
        posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

// The child starts with the signals at their defaults, whatever the game set up for itself.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        // posix_spawn heeds the two signal sets only when their flags are set. The empty mask is
        // needed because blocked signals stay blocked in a new program.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

int spawn(const std::vector<std::string>& argv, const SpawnActions& actions) {
    if (argv.empty()) return -1;
    SpawnAttributes attributes;
    std::vector<char*> args = argumentVector(argv);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], actions.get(), attributes.get(), args.data(), environ) != 0) return -1;
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal caught by the game can interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv, std::string_view input, bool captureOutput) {
    ProgramResult result;
    // With files instead of pipes, neither side waits for the other to read or write, however long
    // the input or output is. Both stay open until the function returns.
    TempFile in = tempFileWith(input);
    TempFile out = captureOutput ? tempFileWith({}) : nullptr;
    if (!in || (captureOutput && !out)) return result;

    SpawnActions actions;
    actions.from(fileno(in.get()), 0);
    if (out)
        actions.from(fileno(out.get()), 1);
    else
        actions.toNowhere(1);
    actions.toNowhere(2);
    pid_t pid = spawn(argv, actions);
    if (pid < 0) return result;
    // Set before the wait, so a program ended by a signal reports ran with exitCode -1.
    result.ran = true;
    result.exitCode = waitFor(pid);

    // The child's writing moved the shared offset to the end of its output, so it goes back to the
    // start before reading.
    if (out && lseek(fileno(out.get()), 0, SEEK_SET) == 0) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, out.get())) > 0) result.output.append(buffer, n);
    }
    return result;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv) {
    SpawnActions actions;
    actions.toNowhere(0);
    actions.toNowhere(1);
    actions.toNowhere(2);
    // A failed start leaves -1, which makes running() false and stop() do nothing.
    pid_ = spawn(argv, actions);
}

BackgroundProgram::~BackgroundProgram() { stop(); }

bool BackgroundProgram::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // Zero means the child has not ended. Any other answer means it has been collected or cannot
    // be waited for, so the id is forgotten: the system may give that number to another process.
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    pid_ = -1;
    return false;
}

void BackgroundProgram::stop() {
    // This call also collects a child that has already ended, so the signal goes only to one not
    // yet collected. A second stop(), as from the destructor, returns here.
    if (!running()) return;
    kill(pid_, SIGTERM);
    waitFor(pid_);
    pid_ = -1;
}

}  // namespace daxo
