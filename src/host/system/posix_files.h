// Files in the current directory, through POSIX calls; the file operations of
// the real host.
//
// Nothing is written through a symbolic link at the name asked for, nor into
// a file that has another name too (a hard link), and a file that replaces
// another is a new one of this process's own, created exclusively beside it,
// so that neither a planted link nor a second copy of the game writing at the
// same time can turn a save against the player.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace daxo::posixFiles {

FileKind kind(std::string_view name);
int open(std::string_view name, bool forWrite);
// For appending, creating the file; only a regular file with no other name (see Host).
// Held locked until closed; a write to it that fails is cut back off.
int openAppend(std::string_view name, AppendStart& start);
std::ptrdiff_t read(int handle, char* buffer, std::size_t size);
bool write(int handle, std::string_view bytes);
bool close(int handle, bool durable);
// Why the last call above that failed did, in a few words (ASCII).
std::string lastFault();

// As Host::fileOpenReplacing and Host::fileCloseReplacing.  Without durable,
// the new file takes the old one's place without waiting for the medium (the
// web page, left by the player, keeps it in its storage itself).
int openReplacing(std::string_view name, bool throughLink);
bool closeReplacing(int handle, bool keep, bool durable = true);

// Removes name when it is a regular file (not through a link); whether it did.
bool removeRegular(std::string_view name);

// Removes every replacing file still being written, its target untouched;
// safe in a signal handler.
void removeTemporaries();

// Writes a whole file at once, replacing it as openReplacing does (without a
// link followed) or, with append, adding to its end; false when the bytes are
// not all in the file.  For the printer's files.
enum class WholeFile { Written, NotCreated, NotWritten };
WholeFile writeWhole(std::string_view name, std::string_view bytes, bool append);

}  // namespace daxo::posixFiles
