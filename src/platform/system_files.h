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

// What the layer asks of a file or directory.
struct FileStatus {
  bool regular = false;
  bool directory = false;
  std::int64_t size = 0;
  unsigned mode = 0;  // the permission bits, where the system has them
  unsigned owner = 0;
  unsigned group = 0;
};

// Added to O_RDONLY: an open that cannot wait for a writer (a FIFO in a file's place).
extern const int kOpenNoWait;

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
long makeDirectory(const std::string& path);
long status(int fd, FileStatus& status);
// Follows a symbolic link.
long status(const std::string& path, FileStatus& status);
// Gives the new file `fd` the permission bits and, as far as the system lets this process,
// the owner of the file it replaces.
long keepModeAndOwner(int fd, const FileStatus& old);
// The absolute path the links in `path` lead to.
long realPath(const std::string& path, std::string& resolved);
long truncate(int fd, std::int64_t length);
long truncate(const std::string& path, std::int64_t length);

// The entry itself is there (a symbolic link counts, whatever it points to).
bool entryExists(const std::string& path);
bool isSymbolicLink(const std::string& path);
// Both names lead to the one file.
bool sameFile(const std::string& a, const std::string& b);
// Every name in the directory; empty when it cannot be read.
std::vector<std::string> listDirectory(const std::string& directory);
unsigned processId();

}  // namespace palvio::platform::sys
