// A file system kept in memory, for the tests and fuzz targets that gain nothing from the disk.
//
// It answers as a POSIX file system does for what the file layer asks of one: names are
// exact (the layer itself matches DOS names ignoring case), a rename replaces its target in
// one step, a hard link shares the file's bytes, a folder opens for reading but is no regular
// file, and the errno of a failure is the one the system would give. It has no symbolic links,
// owners or devices; syncs always succeed. Faults come from the layer's fault injector, as on
// the disk.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace palvio::platform {

class MemoryFileSystem final : public FileSystem {
 public:
  // With the folder `directory` (and its parents) made, ready to be a DataDir's.
  explicit MemoryFileSystem(const std::string& directory = ".");

  // Lays a file as a test's fixture, without any call of the layer.
  void putFile(const std::string& path, std::string_view bytes);
  // The files (not the folders) directly in `directory`, by name.
  std::map<std::string, std::string> filesIn(const std::string& directory) const;

  int openNoWaitFlag() const override { return 0; }
  long open(const std::string& path, int flags) override;
  long write(int fd, const char* data, std::size_t size) override;
  long read(int fd, char* buffer, std::size_t size) override;
  long sync(int fd) override;
  long startWriteback(int) override { return 0; }
  long close(int fd) override;
  long syncDirectory(const std::string& directory) override;
  long rename(const std::string& from, const std::string& to) override;
  long exchange(const std::string& a, const std::string& b) override;
  long openSpare(const std::string& path, FileStatus& status) override;
  long remove(const std::string& path) override;
  long link(const std::string& from, const std::string& to) override;
  long makeDirectory(const std::string& path) override;
  long status(int fd, FileStatus& status) override;
  long status(const std::string& path, FileStatus& status) override;
  long entryStatus(const std::string& path, bool& symbolicLink) override;
  long keepModeAndOwner(int fd, const FileStatus& old) override;
  long realPath(const std::string& path, std::string& resolved) override;
  long truncate(int fd, std::int64_t length) override;
  long truncate(const std::string& path, std::int64_t length) override;
  long listDirectory(const std::string& directory, std::vector<std::string>& names) override;
  bool sameFile(const std::string& a, const std::string& b) override;
  unsigned processId() override { return 1; }

 private:
  struct Node {
    std::string bytes;
    unsigned mode = 0644;
  };
  struct OpenFile {
    std::shared_ptr<Node> node;  // null for a folder opened for reading
    std::size_t offset = 0;
    bool append = false;
    bool writable = false;
  };

  bool isDirectory(const std::string& path) const;
  bool parentIsDirectory(const std::string& path) const;
  OpenFile* openFile(int fd);

  std::set<std::string> directories_;
  std::map<std::string, std::shared_ptr<Node>> files_;  // by path
  std::map<int, OpenFile> open_;
  // Far above the descriptors of the process, so that one is never mistaken for a real one.
  int nextDescriptor_ = 1 << 20;
};

}  // namespace palvio::platform
