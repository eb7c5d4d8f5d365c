/*
 * Buffers text between callers and the host: reads fetch chunks and hand out one line at a time,
 * writes collect lines and pass them on in larger pieces. openFiles points at each TextFile whose
 * host open succeeded, so that closeAllFiles and closeFilesForStop can reach them without being
 * given them. Closing ends in release, which flushes, closes and unregisters. A TextFile must
 * therefore stay alive and at the same address from a successful open until its close.
 */
#include "platform/files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/sjis.h"
#include "platform/host.h"
#include "platform/program_end.h"

namespace daxo {

namespace {

// Counted without CR and LF; a line of exactly 1024 bytes still passes.
constexpr std::size_t LongestLine = 1024;
constexpr std::size_t WriteChunk = 8192;

std::vector<TextFile*> openFiles;

void registerOpen(TextFile& file) {
    if (std::find(openFiles.begin(), openFiles.end(), &file) == openFiles.end()) openFiles.push_back(&file);
}

void unregister(TextFile& file) { std::erase(openFiles, &file); }

[[noreturn]] void writeFailed(const TextFile& file) {
    // A file that was created and then could not be written (a full disk) must
    // not pass for written.
    if (file.replacing.faultAsUnopened) stopForUnopenedFile();
    stopForUnwrittenFile(file.name);
}

// Writes out the first `size` bytes of the buffer.
bool writeOut(TextFile& file, std::size_t size) {
    if (size == 0) return true;
    bool ok = host().fileWrite(file.handle, std::string_view(file.buffer).substr(0, size));
    // The bytes leave the buffer even when the write failed, so a later flush does not send them
    // again.
    file.buffer.erase(0, size);
    file.writtenOut += size;
    // What remains lies beyond the last whole part. With 9000 bytes waiting and the mark at 7000,
    // 7000 go out, 2000 stay and the mark returns to 0.
    file.wholeInBuffer = 0;
    return ok;
}

bool writeOut(TextFile& file) { return writeOut(file, file.buffer.size()); }

// Closes the host file; false when what was written could not be kept.
bool release(TextFile& file, bool keep) {
    bool ok = keep && file.forWrite ? writeOut(file) : true;
    // The host's close stands first in each `&&`, so the handle is given back even when the flush
    // before it failed.
    if (file.replaceWhole)
        ok = host().fileCloseReplacing(file.handle, ok && keep) && ok;
    else
        ok = host().fileClose(file.handle, false) && ok;
    file.handle = -1;
    file.buffer.clear();
    unregister(file);
    return ok;
}

void openFor(TextFile& file, std::string_view name, bool forWrite) {
    if (file.handle >= 0) release(file, true);
    // This resets the options too, so replaceWhole and replacing have to be set after openFor.
    file = TextFile{};
    file.name = name;
    file.forWrite = forWrite;
}

void opened(TextFile& file, int handle) {
    file.handle = handle;
    if (file.handle >= 0) registerOpen(file);
}

}  // namespace

void stopForUnopenedFile() { fatalStop("オープンされていないファイルをアクセスしました。"_sj); }

void stopForUnwrittenFile(std::string_view name) {
    std::string message("ファイル "_sj);
    message += name;
    message += " に書き込めませんでした。"_sj;
    fatalStop(message);
}

bool fileExists(std::string_view name) { return host().fileKind(name) == FileKind::Regular; }

bool appendLogLine(std::string_view name, std::string_view header, std::string_view text) {
    AppendStart start;
    int handle = host().fileOpenAppend(name, start);
    if (handle < 0) return false;
    // After a line cut short the text starts a line of its own, so that only the torn one is lost.
    std::string bytes = start.isNew      ? std::string(header)
                        : start.lineOpen ? std::string("\r\n")
                                         : std::string();
    bytes += text;
    bool ok = host().fileWrite(handle, bytes);
    // Closing comes before the test of ok, so a failed write does not leave the log open.
    return host().fileClose(handle, false) && ok;
}

std::string lastFileFault() { return host().fileFault(); }

void fileCreate(TextFile& file, std::string_view name) {
    openFor(file, name, true);
    opened(file, host().fileOpen(name, true));
}

void fileCreateReplacing(TextFile& file, std::string_view name, Replacing how) {
    openFor(file, name, true);
    file.replaceWhole = true;
    file.replacing = how;
    opened(file, host().fileOpenReplacing(name, how.throughLink));
}

void fileOpenRead(TextFile& file, std::string_view name) {
    openFor(file, name, false);
    opened(file, host().fileOpen(name, false));
}

std::string fileReadLine(TextFile& file) {
    if (file.handle < 0 || file.forWrite) stopForUnopenedFile();
    std::string line;
    for (;;) {
        std::size_t lf = file.buffer.find('\n');
        std::size_t take = lf == std::string::npos ? file.buffer.size() : lf;
        // Dropping each CR here, not just one before the LF, also handles a CR LF split between
        // two chunks.
        for (std::size_t i = 0; i < take; ++i)
            if (file.buffer[i] != '\r') line += file.buffer[i];
        if (line.size() > LongestLine) fatalStop("ファイル内に異常に長い行(1Kﾊﾞｲﾄ超)が有ります。"_sj);
        if (lf != std::string::npos) {
            file.buffer.erase(0, lf + 1);
            return line;
        }
        file.buffer.clear();
        // For a file holding "a" and a line end, the first call gives "a" with atEnd still false;
        // the second gives an empty line and sets atEnd. A last line without LF comes back
        // together with atEnd.
        if (file.atEnd) return line;
        char chunk[4096];
        std::ptrdiff_t n = host().fileRead(file.handle, chunk, sizeof chunk);
        if (n <= 0) {
            file.atEnd = true;  // a read error ends the file as its end would
            return line;
        }
        file.buffer.assign(chunk, static_cast<std::size_t>(n));
    }
}

void fileWriteLine(TextFile& file, std::string_view text) {
    if (file.handle < 0 || !file.forWrite) stopForUnopenedFile();
    file.buffer += text;
    file.buffer += "\r\n";
    if (file.buffer.size() < WriteChunk) return;
    // In whole parts only the bytes up to the last mark may go out, so an unfinished part can grow
    // the buffer beyond WriteChunk.
    const std::size_t whole = file.inWholeParts ? file.wholeInBuffer : file.buffer.size();
    if (!writeOut(file, whole)) writeFailed(file);
}

void fileMarkWhole(TextFile& file) {
    file.inWholeParts = true;
    file.wholeInBuffer = file.buffer.size();
}

void fileClose(TextFile& file) {
    if (file.handle < 0) return;
    TextFile closing = file;  // for the message, should the close fail
    bool ok = release(file, true);
    if (!ok && closing.forWrite) writeFailed(closing);
}

void closeAllFiles(bool complete) {
    while (!openFiles.empty()) {
        TextFile& file = *openFiles.back();
        release(file, complete || !file.replaceWhole);
    }
}

void closeFilesForStop() {
    while (!openFiles.empty()) {
        TextFile& file = *openFiles.back();
        bool keep = !file.replaceWhole || file.replacing.keepWhenStopped;
        if (file.inWholeParts) {
            file.buffer.resize(file.wholeInBuffer);
            // With 7000 bytes written out and no new mark since, the sum is 7000 and the new file
            // is kept; a sum of 0 leaves the old file in place.
            keep = keep && (!file.replaceWhole || file.writtenOut + file.wholeInBuffer > 0);
        }
        release(file, keep);
    }
}

void forgetOpenFiles() { openFiles.clear(); }

}  // namespace daxo
