/*
 * Serves the program's file, printer and screen calls when nobody is at the terminal. An opened
 * output file is listed in written_, filled by fileWrite and left open by fileClose, until commit
 * or discard settles the whole list. Printer bytes go to the sink or pile up in printed_, and the
 * screen output is kept only as a tail for lastMessage. The first failure is remembered for
 * failure(). exit throws, so whoever runs a command must catch BatchExit.
 */
#include "host/batch/batch_host.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "host/console/local_date.h"
#include "host/system/fatal_signals.h"
#include "host/system/posix_files.h"

namespace daxo {

namespace {

// Bytes of screen output left after a trim.
constexpr std::size_t ShownKept = 1024;

}  // namespace

BatchHost::BatchHost() { fatalSignals::tidyUpBeforeDying(posixFiles::removeTemporaries); }

// Files not yet committed go with the host, also when a BatchExit unwinds past it.
BatchHost::~BatchHost() { discard(); }

std::string BatchHost::takePrinted() { return std::exchange(printed_, {}); }

void BatchHost::printerWrite(std::string_view bytes) {
    if (printSink_)
        printSink_(bytes);
    else
        printed_ += bytes;
}

// Keeps the first failure only, since later ones often follow from it. It reads errno, so callers
// set errno to 0 before the operation; a leftover value would give a false reason.
void BatchHost::failed(std::string_view name) {
    if (!failedFile_.empty()) return;
    failedFile_ = name;
    // A link of the name is refused rather than followed, whatever the system calls it.
    failedReason_ = errno == ELOOP ? words_.tr("it is a symbolic link, which is not followed")
                    : errno != 0   ? std::strerror(errno)
                                   : "";
}

bool BatchHost::commit() {
    bool ok = true;
    // After the first failure the remaining files are dropped, but those already in place stay.
    // With A, B and C and a failure at B, A is replaced and listed in committed_, and C is
    // discarded.
    for (const Written& w : written_) {
        errno = 0;
        if (ok && !posixFiles::closeReplacing(w.handle, true)) {
            failed(w.name);
            ok = false;
        } else if (!ok) {
            posixFiles::closeReplacing(w.handle, false);
        } else {
            committed_.push_back(w.name);
        }
    }
    // Emptied on failure too, as all the handles have been closed by now.
    written_.clear();
    return ok;
}

bool BatchHost::removeFile(std::string_view name) { return posixFiles::removeRegular(name); }

void BatchHost::discard() {
    for (const Written& w : written_) posixFiles::closeReplacing(w.handle, false);
    written_.clear();
}

void BatchHost::write(std::string_view bytes) {
    shown_ += bytes;
    // Trims only past 2048 bytes, down to the last 1024, so that not every write has to move the
    // text.
    if (shown_.size() > 2 * ShownKept) shown_.erase(0, shown_.size() - ShownKept);
}

std::string BatchHost::failure() const {
    if (failedReason_.empty()) return say(words_.tr("could not write %s"), {failedFile_});
    return say(words_.tr("could not write %s: %s"), {failedFile_, failedReason_});
}

// Replays the kept output and returns the last line holding more than spaces, without its trailing
// spaces. Carriage return and line feed both end a line; cursor movements do not.
std::string BatchHost::lastMessage() const {
    std::string line, last;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        char c = shown_[i];
        if (c == '\x1b') {
            // A control sequence: ESC [ parameters, then the final letter.
            if (i + 1 < shown_.size() && shown_[i + 1] == '[') {
                // Leaves i on the final letter, which the loop's own step then passes: for ESC [ 3
                // 1 m it stops at the m.
                i += 2;
                while (i < shown_.size() && !(shown_[i] >= '@' && shown_[i] <= '~')) ++i;
            }
        } else if (c == '\r' || c == '\n') {
            if (line.find_first_not_of(' ') != std::string::npos) last = line;
            line.clear();
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            // The unsigned comparison keeps Shift-JIS bytes from 0x80 up, which can be negative as
            // plain char; other control bytes are dropped.
            line += c;
        }
    }
    // The output may end without a line break, so the unfinished line counts as well.
    if (line.find_first_not_of(' ') != std::string::npos) last = line;
    std::size_t end = last.find_last_not_of(' ');
    return last.substr(0, end == std::string::npos ? 0 : end + 1);
}

TimeOfDay BatchHost::timeOfDay() { return localTimeOfDay(std::time(nullptr)); }

CalendarDate BatchHost::today() { return localDate(); }

FileKind BatchHost::fileKind(std::string_view name) { return posixFiles::kind(name); }

int BatchHost::fileOpen(std::string_view name, bool forWrite) {
    if (!forWrite) return posixFiles::open(name, false);
    return fileOpenReplacing(name, false);
}

// Every file written is a replacing one; a name made again in one run starts afresh.
int BatchHost::fileOpenReplacing(std::string_view name, bool throughLink) {
    // The earlier file of this name is dropped first, so commit never has two files for one name.
    std::erase_if(written_, [&](const Written& w) {
        if (w.name != name) return false;
        posixFiles::closeReplacing(w.handle, false);
        return true;
    });
    errno = 0;
    int handle = posixFiles::openReplacing(name, throughLink);
    if (handle < 0) {
        failed(name);
        return -1;
    }
    written_.push_back({handle, std::string(name)});
    return handle;
}

std::ptrdiff_t BatchHost::fileRead(int handle, char* buffer, std::size_t size) {
    return posixFiles::read(handle, buffer, size);
}

bool BatchHost::fileWrite(int handle, std::string_view bytes) {
    errno = 0;
    if (posixFiles::write(handle, bytes)) return true;
    // Only files in written_ are recorded as failed; for another handle, such as one opened for
    // appending, the caller just gets false.
    for (const Written& w : written_)
        if (w.handle == handle) failed(w.name);
    return false;
}

bool BatchHost::fileClose(int handle, bool durable) {
    // A written file stays open, to be put in place or removed with the others.
    for (const Written& w : written_)
        if (w.handle == handle) return true;
    // Reached by files opened for reading or appending. For a written file the true result is
    // known only at commit.
    return posixFiles::close(handle, durable);
}

bool BatchHost::fileCloseReplacing(int handle, bool keep) {
    if (keep) return fileClose(handle, true);
    // Taken off the list before it is closed, or commit would close the same handle again.
    std::erase_if(written_, [&](const Written& w) { return w.handle == handle; });
    return posixFiles::closeReplacing(handle, false);
}

int BatchHost::fileOpenAppend(std::string_view name, AppendStart& start) {
    return posixFiles::openAppend(name, start);
}

std::string BatchHost::fileFault() { return posixFiles::lastFault(); }

void BatchHost::noteAtExit(std::string_view text) {
    notes_ += text;
    notes_ += '\n';
}

void BatchHost::exit(int code) { throw BatchExit{code}; }

}  // namespace daxo
