// The file system under the file layer: the calls DataDir makes, in one form on every system.
//
// Each call returns a negative value and sets errno when it fails; on Windows the system's
// error codes are translated to the errno values that mean the same, so that fault injection,
// the disk-error classes and DataDir::lastError() are alike everywhere. The real disk is
// systemFileSystem(); MemoryFileSystem (memory_file_system.h) keeps a directory tree in memory
// for tests and fuzzing that gain nothing from the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace palvio::platform {

// What the layer asks of a file or directory.
struct FileStatus {
  bool regular = false;
  bool directory = false;
  std::int64_t size = 0;
  unsigned mode = 0;  // the permission bits, where the system has them
  unsigned owner = 0;
  unsigned group = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Added to O_RDONLY: an open that cannot wait for a writer (a FIFO in a file's place).
  virtual int openNoWaitFlag() const = 0;
  // `flags`: O_RDONLY; O_WRONLY | O_CREAT | O_EXCL (a new file); O_WRONLY | O_APPEND | O_CREAT.
  virtual long open(const std::string& path, int flags) = 0;
  virtual long write(int fd, const char* data, std::size_t size) = 0;
  virtual long read(int fd, char* buffer, std::size_t size) = 0;
  // The file's data and size on the disk.
  virtual long sync(int fd) = 0;
  // Starts writing the file's data to the disk without waiting for it, so that a sync after
  // it finds the writing done or under way; a hint, which may do nothing.
  virtual long startWriteback(int fd) = 0;
  virtual long close(int fd) = 0;
  // Makes the directory's entries durable (a rename, a new or deleted name).
  virtual long syncDirectory(const std::string& directory) = 0;
  // Puts `from` in place of `to` in one step, replacing it when it exists.
  virtual long rename(const std::string& from, const std::string& to) = 0;
  // Swaps the files of two existing names in one step: each name then leads to the other's
  // file. Fails with ENOSYS or EINVAL where the system or the file system cannot.
  virtual long exchange(const std::string& a, const std::string& b) = 0;
  // Opens for writing over it the spare file of a replacement (DataDir::setDurable), created
  // when missing. Never through a symbolic link (ELOOP), never waiting for a reader (ENXIO),
  // and never a file that is not a regular file of this one name (EINVAL): writing over it
  // reaches no other file. ENOSYS where the system cannot swap files, which is what keeps one.
  // `status` is the spare's as it was opened.
  virtual long openSpare(const std::string& path, FileStatus& status) = 0;
  virtual long remove(const std::string& path) = 0;
  // A second name `to` for the file `from`.
  virtual long link(const std::string& from, const std::string& to) = 0;
  virtual long makeDirectory(const std::string& path) = 0;
  virtual long status(int fd, FileStatus& status) = 0;
  // Follows a symbolic link.
  virtual long status(const std::string& path, FileStatus& status) = 0;
  // The entry itself, not what a link points to: fails with ENOENT when there is none; a
  // symbolic link is there whatever it points to.
  virtual long entryStatus(const std::string& path, bool& symbolicLink) = 0;
  // Gives the new file `fd` the permission bits and, as far as the system lets this process,
  // the owner of the file it replaces.
  virtual long keepModeAndOwner(int fd, const FileStatus& old) = 0;
  // The absolute path the links in `path` lead to.
  virtual long realPath(const std::string& path, std::string& resolved) = 0;
  virtual long truncate(int fd, std::int64_t length) = 0;
  virtual long truncate(const std::string& path, std::int64_t length) = 0;
  // Every name in the directory.
  virtual long listDirectory(const std::string& directory, std::vector<std::string>& names) = 0;
  // Both names lead to the one file.
  virtual bool sameFile(const std::string& a, const std::string& b) = 0;
  virtual unsigned processId() = 0;
};

// The operating system's own files.
FileSystem& systemFileSystem();

// A descriptor of `files` that is closed when it goes out of scope, without any check; a close
// whose result matters is made explicitly after release(). Never consults a fault injector, so
// it is safe while a crash unwinds.
class FileHandle {
 public:
  FileHandle(FileSystem& files, int descriptor) : files_(&files), fd_(descriptor) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (fd_ >= 0) files_->close(fd_);
  }

  int get() const { return fd_; }
  int release() {
    const int descriptor = fd_;
    fd_ = -1;
    return descriptor;
  }

 private:
  FileSystem* files_;
  int fd_;
};

}  // namespace palvio::platform
