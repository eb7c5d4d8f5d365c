/*
 * Runs the program against real files but no terminal. Each file opened for writing gets a
 * temporary name and a record in written_; commit renames the temporaries into place, while
 * discard, which the destructor also calls, removes them. Console output is kept only as a short
 * tail, from which lastMessage recovers the final line. exit throws BatchExit, so the caller has
 * to catch it and choose between commit and discard.
 */
#include "platform/host/batch_host.h"

#include <ctime>
#include <utility>

#include "platform/host/local_date.h"
#include "platform/host/posix_files.h"

namespace daxo {

namespace {

// The tail may reach twice this size before it is cut back, so that not every write has to shift
// the string.
constexpr std::size_t ShownKept = 1024;

std::string temporaryNameOf(std::string_view name) { return std::string(name) + ".daxo-part"; }

}  // namespace

BatchHost::~BatchHost() { discard(); }

std::string BatchHost::takePrinted() { return std::exchange(printed_, {}); }

// The first failure is the one reported; later ones do not replace it.
void BatchHost::failed(std::string_view name) {
    if (failedFile_.empty()) failedFile_ = name;
}

// The renames are not undone: if the second of three fails, the first file stays in place and the
// temporaries of the second and third are removed.
bool BatchHost::commit() {
    bool ok = true;
    for (Written& w : written_) {
        if (w.handle >= 0) {
            posixFiles::close(w.handle, true);
            w.handle = -1;
        }
        if (ok && !posixFiles::rename(w.temporary, w.name)) {
            failed(w.name);
            ok = false;
        }
        if (!ok) posixFiles::remove(w.temporary);
    }
    written_.clear();
    return ok;
}

void BatchHost::discard() {
    for (const Written& w : written_) {
        if (w.handle >= 0) posixFiles::close(w.handle, false);
        posixFiles::remove(w.temporary);
    }
    written_.clear();
}

void BatchHost::write(std::string_view bytes) {
    shown_ += bytes;
    if (shown_.size() > 2 * ShownKept) shown_.erase(0, shown_.size() - ShownKept);
}

std::string BatchHost::lastMessage() const {
    std::string line, last;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        char c = shown_[i];
        if (c == '\x1b') {
            // A control sequence: ESC [ parameters, then the final letter.
            if (i + 1 < shown_.size() && shown_[i + 1] == '[') {
                // This stops on the final letter, and the outer loop's step then passes it. An ESC
                // without "[" is dropped alone, and what follows it counts as text.
                i += 2;
                while (i < shown_.size() && !(shown_[i] >= '@' && shown_[i] <= '~')) ++i;
            }
        } else if (c == '\r' || c == '\n') {
            // Blank lines do not replace the last message, so "Done" followed by two line ends
            // still gives "Done".
            if (line.find_first_not_of(' ') != std::string::npos) last = line;
            line.clear();
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            line += c;
        }
    }
    // The text after the last line end counts too, as a message may be shown without one.
    if (line.find_first_not_of(' ') != std::string::npos) last = line;
    std::size_t end = last.find_last_not_of(' ');
    return last.substr(0, end == std::string::npos ? 0 : end + 1);
}

TimeOfDay BatchHost::timeOfDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}

FileKind BatchHost::fileKind(std::string_view name) { return posixFiles::kind(name); }

int BatchHost::fileOpen(std::string_view name, bool forWrite) {
    // Reading goes to the real name, so before commit it finds the old contents and not what this
    // run has written.
    if (!forWrite) return posixFiles::open(name, false);
    // A name written twice in one run (a batch's file made again) starts afresh.
    for (Written& w : written_)
        if (w.name == name && w.handle >= 0) {
            posixFiles::close(w.handle, false);
            w.handle = -1;
        }
    std::string temporary = temporaryNameOf(name);
    int handle = posixFiles::open(temporary, true);
    if (handle < 0) {
        failed(name);
        return -1;
    }
    // One record is left for each name, so commit does not try to rename the same temporary twice.
    std::erase_if(written_, [&](const Written& w) { return w.name == name; });
    written_.push_back({handle, std::string(name), temporary});
    return handle;
}

std::ptrdiff_t BatchHost::fileRead(int handle, char* buffer, std::size_t size) {
    return posixFiles::read(handle, buffer, size);
}

bool BatchHost::fileWrite(int handle, std::string_view bytes) {
    if (posixFiles::write(handle, bytes)) return true;
    for (const Written& w : written_)
        if (w.handle == handle) failed(w.name);
    return false;
}

bool BatchHost::fileClose(int handle, bool durable) {
    for (Written& w : written_)
        if (w.handle == handle) {
            // Clearing the handle keeps commit and discard from closing it again, and keeps this
            // record from matching a later file that is given the same number.
            w.handle = -1;
            // Written files are made durable once, when they are committed.
            if (!posixFiles::close(handle, true)) {
                failed(w.name);
                return false;
            }
            return true;
        }
    // Files opened for reading and appended logs have no record in written_ and are closed as
    // asked.
    return posixFiles::close(handle, durable);
}

bool BatchHost::fileRename(std::string_view from, std::string_view to) {
    return posixFiles::rename(from, to);
}

void BatchHost::fileRemove(std::string_view name) { posixFiles::remove(name); }

int BatchHost::fileOpenAppend(std::string_view name, bool& isNew) {
    return posixFiles::openAppend(name, isNew);
}

CalendarDate BatchHost::today() { return localDate(); }

void BatchHost::exit(int code) { throw BatchExit{code}; }

}  // namespace daxo
