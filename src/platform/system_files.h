// The operating system's file calls, as the file system under the file layer (POSIX and Win32
// implementations). Descriptors are C library descriptors (on Windows wrapping the system's
// handle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace palvio::platform::sys {

// Holds no data of its own, so one instance can serve the whole program. In the POSIX
// implementation the calls returning long give -1 with errno set when they fail, and the caller
// must read errno before another call changes it.
class SystemFiles final : public FileSystem {
 public:
  int openNoWaitFlag() const override;
  long open(const std::string& path, int flags) override;
  long write(int fd, const char* data, std::size_t size) override;
  long read(int fd, char* buffer, std::size_t size) override;
  long sync(int fd) override;
  long startWriteback(int fd) override;
  long close(int fd) override;
  long syncDirectory(const std::string& directory) override;
  long rename(const std::string& from, const std::string& to) override;
  long exchange(const std::string& a, const std::string& b) override;
  // Returns a descriptor open for writing and fills `status`; on failure `status` keeps its old
  // contents.
  long openSpare(const std::string& path, FileStatus& status) override;
  long remove(const std::string& path) override;
  long link(const std::string& from, const std::string& to) override;
  long makeDirectory(const std::string& path) override;
  long status(int fd, FileStatus& status) override;
  long status(const std::string& path, FileStatus& status) override;
  // Examines the entry itself without following a link, and sets `symbolicLink` only on success.
  long entryStatus(const std::string& path, bool& symbolicLink) override;
  long keepModeAndOwner(int fd, const FileStatus& old) override;
  long realPath(const std::string& path, std::string& resolved) override;
  long truncate(int fd, std::int64_t length) override;
  long truncate(const std::string& path, std::int64_t length) override;
  long listDirectory(const std::string& directory, std::vector<std::string>& names) override;
  // False also when either path cannot be examined, so it does not prove that the files differ.
  bool sameFile(const std::string& a, const std::string& b) override;
  unsigned processId() override;
};

}  // namespace palvio::platform::sys
