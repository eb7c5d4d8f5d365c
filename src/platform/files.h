// Line-oriented text files in the current directory.
#pragma once

#include <string>
#include <string_view>

namespace daxo {

// How a file made by fileCreateReplacing replaces the old one.
struct Replacing {
    // A symbolic link of that name stays, and the file it points to is replaced.
    bool throughLink = false;
    // A stop signal puts the new file in place as far as it was written,
    // instead of leaving the old one; once fileMarkWhole has marked it, as far
    // as its last whole part, and with no whole part yet the old file stays.
    bool keepWhenStopped = false;
    // A write fault ends with the message of a file that failed to open
    // instead of the one naming the file.
    bool faultAsUnopened = false;
};

// A text file bound to one file between an open and a close.
struct TextFile {
    int handle = -1;  // -1 while closed
    bool forWrite = false;
    bool atEnd = false;
    std::string name;
    std::string buffer;  // bytes read ahead, or bytes waiting to be written
    // Written as a new file that takes the old one's place only when closed
    // without a fault, so the old file survives a failed write.
    bool replaceWhole = false;
    Replacing replacing;
    // Written in whole parts (fileMarkWhole): the bytes of `buffer` up to the
    // end of the last, and how many were written out before them.
    bool inWholeParts = false;
    std::size_t wholeInBuffer = 0, writtenOut = 0;
};

bool fileExists(std::string_view name);
// Appends text to a log of our own in one write, with header first when the
// file is new and after a line break when its last line was cut short; false
// when the file could not be opened or written.
bool appendLogLine(std::string_view name, std::string_view header, std::string_view text);
// Why the last file operation that failed did (ASCII), or empty when the machine cannot tell.
std::string lastFileFault();

void fileCreate(TextFile& file, std::string_view name);
// As fileCreate, but the old file is replaced only once the new one is complete.
void fileCreateReplacing(TextFile& file, std::string_view name, Replacing how);
void fileOpenRead(TextFile& file, std::string_view name);
std::string fileReadLine(TextFile& file);
void fileWriteLine(TextFile& file, std::string_view text);
// What is written so far is a whole part (a sheet): a stop signal keeps a
// file of keepWhenStopped up to the last such mark, and nothing is written out
// beyond it before the close.
void fileMarkWhole(TextFile& file);
void fileClose(TextFile& file);

// Closes every open file: written files are written out; a replacing file that
// is not complete is discarded and the old file stays.
void closeAllFiles(bool complete);
// A stop signal's end: what is buffered is written out and every file
// closed, a replacing one put in place only when it says so.  setHost
// registers it as the host's stop handler (host.h).
void closeFilesForStop();
// Forgets every open file without touching it (a test starting afresh).
void forgetOpenFiles();

// The fatal stops of a file that failed to open and of one that could not be
// written (the printer's files end so too).
[[noreturn]] void stopForUnopenedFile();
[[noreturn]] void stopForUnwrittenFile(std::string_view name);

}  // namespace daxo
