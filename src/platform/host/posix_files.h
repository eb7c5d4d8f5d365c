// Files in the current directory, through POSIX calls; the file operations of
// the real host.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/host.h"

namespace daxo::posixFiles {

FileKind kind(std::string_view name);
int open(std::string_view name, bool forWrite);
// For appending, creating the file; only a regular file with no other name (see Host).
int openAppend(std::string_view name, bool& isNew);
std::ptrdiff_t read(int handle, char* buffer, std::size_t size);
bool write(int handle, std::string_view bytes);
bool close(int handle, bool durable);
bool rename(std::string_view from, std::string_view to);
void remove(std::string_view name);

}  // namespace daxo::posixFiles
