// Line-oriented text files in the current directory.
#pragma once

#include <string>
#include <string_view>

namespace daxo {

// A text file bound to one file between an open and a close.
struct TextFile {
    int handle = -1;  // -1 while closed
    bool forWrite = false;
    bool atEnd = false;
    std::string name;
    std::string buffer;  // bytes read ahead, or bytes waiting to be written
    // Written under a temporary name and renamed over `name` only when closed
    // without a fault, so the old file survives a failed write.
    bool replaceWhole = false;
    std::string temporaryName;
};

bool fileExists(std::string_view name);
// Appends text to a log of our own in one write, with header first when the
// file is new; false when the file could not be opened or written.
bool appendLogLine(std::string_view name, std::string_view header, std::string_view text);
void fileCreate(TextFile& file, std::string_view name);
// As fileCreate, but the old file is replaced only once the new one is complete.
void fileCreateReplacing(TextFile& file, std::string_view name);
void fileOpenRead(TextFile& file, std::string_view name);
std::string fileReadLine(TextFile& file);
void fileWriteLine(TextFile& file, std::string_view text);
void fileClose(TextFile& file);

// Closes every open file: written files are written out; a replacing file that
// is not complete is discarded and the old file stays.
void closeAllFiles(bool complete);
// Forgets every open file without touching it (a test starting afresh).
void forgetOpenFiles();

}  // namespace daxo
