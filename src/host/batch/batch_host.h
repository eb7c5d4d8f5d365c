// A host for commands that run without a terminal: nothing is shown, no key
// ever comes, nothing is paced.  Files written through it are new files of
// their own beside the names asked for, put in place together by commit(),
// so a run that fails leaves every old file as it was and no half-written one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/wording.h"
#include "platform/host.h"

namespace daxo {

// Thrown by exit(): the command decides how the run ends.
struct BatchExit {
    int code;
};

class BatchHost : public Host {
public:
    // Files still being written are removed when a signal ends the program.
    BatchHost();
    ~BatchHost() override;

    // The bytes sent to the printer since the last takePrinted.
    std::string takePrinted();
    // The printer's bytes go to `sink` as they come instead, none kept (unset: kept).
    void printTo(std::function<void(std::string_view)> sink) { printSink_ = std::move(sink); }
    // Puts every written file in place; false (and the name in failedFile)
    // when one could not be.
    bool commit();
    // The files commit has put in place.
    const std::vector<std::string>& committed() const { return committed_; }
    // Removes the regular file name (never through a link); whether it did.
    bool removeFile(std::string_view name);
    // Removes the files written so far.
    void discard();
    // The first file whose creation or writing failed, if any.
    const std::string& failedFile() const { return failedFile_; }
    // What the system said of it ("No space left on device").
    const std::string& failedReason() const { return failedReason_; }
    // "could not write NAME: REASON", in the words given.
    std::string failure() const;
    void useWording(const Wording& words) { words_ = words; }
    // The last line the program showed, escape sequences removed (Shift-JIS).
    std::string lastMessage() const;
    // The lines noted for the end of the program.
    const std::string& notes() const { return notes_; }

    void write(std::string_view bytes) override;
    int readKeyByte() override { return -1; }
    // Nothing is waited for: no key ever comes and nothing is paced.
    void idle(WaitFor) override {}
    // A mouse that nobody moves, so that the mouse setting and /M change nothing.
    bool mouseOpen() override { return true; }
    void mouseClose() override {}
    void mousePointer(bool) override {}
    MouseReport mouseState() override { return {}; }
    void tone(int) override {}
    TimeOfDay timeOfDay() override;
    CalendarDate today() override;
    void waitUnits(std::int64_t) override {}
    FileKind fileKind(std::string_view name) override;
    int fileOpen(std::string_view name, bool forWrite) override;
    int fileOpenReplacing(std::string_view name, bool throughLink) override;
    std::ptrdiff_t fileRead(int handle, char* buffer, std::size_t size) override;
    bool fileWrite(int handle, std::string_view bytes) override;
    bool fileClose(int handle, bool durable) override;
    bool fileCloseReplacing(int handle, bool keep) override;
    int fileOpenAppend(std::string_view name, AppendStart& start) override;
    std::string fileFault() override;
    void printerWrite(std::string_view bytes) override;
    // The command renders or queues what was printed itself.
    PrintOutcome printerEndJob() override { return {}; }
    void noteAtExit(std::string_view text) override;
    [[noreturn]] void exit(int code) override;

private:
    struct Written {
        int handle;
        std::string name;
    };
    void failed(std::string_view name);

    std::vector<Written> written_;  // replacing files, put in place by commit
    std::string printed_;
    std::function<void(std::string_view)> printSink_;
    Wording words_;
    std::vector<std::string> committed_;
    std::string failedFile_, failedReason_;
    std::string shown_;  // the end of what was shown
    std::string notes_;
};

}  // namespace daxo
