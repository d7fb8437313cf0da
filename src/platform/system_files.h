// The operating system's file calls under the file layer, in one form on every system.
//
// Each call returns a negative value and sets errno when it fails; on Windows the system's
// error codes are translated to the errno values that mean the same, so that fault injection,
// the disk-error classes and DataDir::lastError() are alike everywhere. Descriptors are C
// library descriptors (on Windows wrapping the system's handle), closed by UniqueFd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace palvio::platform::sys {

// `flags`: O_RDONLY; O_WRONLY | O_CREAT | O_EXCL (a new file); O_WRONLY | O_APPEND | O_CREAT.
long open(const std::string& path, int flags);
long write(int fd, const char* data, std::size_t size);
long read(int fd, char* buffer, std::size_t size);
// The file's data and size on the disk.
long sync(int fd);
long close(int fd);
// Makes the directory's entries durable (a rename, a new or deleted name).
long syncDirectory(const std::string& directory);
// Puts `from` in place of `to` in one step, replacing it when it exists.
long rename(const std::string& from, const std::string& to);
long remove(const std::string& path);
// A second name `to` for the file `from`.
long link(const std::string& from, const std::string& to);
long size(int fd, std::int64_t& bytes);
long truncate(int fd, std::int64_t length);
long truncate(const std::string& path, std::int64_t length);

// The entry itself is there (a symbolic link counts, whatever it points to).
bool entryExists(const std::string& path);
// The entry is there and, followed, leads to a file or directory.
bool fileExists(const std::string& path);
// Both names lead to the one file.
bool sameFile(const std::string& a, const std::string& b);
// Every name in the directory; empty when it cannot be read.
std::vector<std::string> listDirectory(const std::string& directory);
unsigned processId();

}  // namespace palvio::platform::sys
