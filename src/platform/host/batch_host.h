// A host for commands that run without a terminal: nothing is shown, no key
// ever comes, nothing is paced.  Files written through it go to a name beside
// their own and are renamed into place together by commit(), so a run that
// fails leaves no half-written file behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace daxo {

// Thrown by exit(): the command decides how the run ends.
struct BatchExit {
    int code;
};

class BatchHost : public Host {
public:
    ~BatchHost() override;

    // The bytes sent to the printer since the last takePrinted.
    std::string takePrinted();
    // Renames every written file into place; false (and the name in
    // failedFile) when one could not be.
    bool commit();
    // Removes the files written so far.
    void discard();
    // The file whose creation or writing failed, if any.
    const std::string& failedFile() const { return failedFile_; }
    // The last line the program showed, escape sequences removed (Shift-JIS).
    std::string lastMessage() const;

    void write(std::string_view bytes) override;
    int readKeyByte() override { return -1; }
    void idle() override {}
    bool mouseOpen() override { return false; }
    void mouseClose() override {}
    void mousePointer(bool) override {}
    MouseReport mouseState() override { return {}; }
    void tone(int) override {}
    TimeOfDay timeOfDay() override;
    CalendarDate today() override;
    void unitWait() override {}
    FileKind fileKind(std::string_view name) override;
    int fileOpen(std::string_view name, bool forWrite) override;
    std::ptrdiff_t fileRead(int handle, char* buffer, std::size_t size) override;
    bool fileWrite(int handle, std::string_view bytes) override;
    bool fileClose(int handle, bool durable) override;
    bool fileRename(std::string_view from, std::string_view to) override;
    void fileRemove(std::string_view name) override;
    int fileOpenAppend(std::string_view name, bool& isNew) override;
    void printerWrite(std::string_view bytes) override { printed_ += bytes; }
    bool printerEndJob() override { return true; }
    // Nothing is shown, so nothing waits for the end.
    void noteAtExit(std::string_view) override {}
    [[noreturn]] void exit(int code) override;

private:
    struct Written {
        int handle;
        std::string name, temporary;
    };
    void failed(std::string_view name);

    std::vector<Written> written_;
    std::string printed_;
    std::string failedFile_;
    std::string shown_;  // the end of what was shown
};

}  // namespace daxo
