/*
 * Carries out the file layer's operations with POSIX calls, mostly one system call for each
 * method, and passes the result and errno straight back. Where a method must clean up after a
 * failure, it saves errno around the cleanup so that the caller sees the original cause.
 * Descriptors belong to the caller once returned, while those opened for a method's own use are
 * closed before it returns. The rest of the program reaches the single instance through
 * systemFileSystem().
 */
#include "platform/system_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace palvio::platform::sys {

namespace {

FileStatus statusOf(const struct stat& st) {
  return {S_ISREG(st.st_mode),
          S_ISDIR(st.st_mode),
          static_cast<std::int64_t>(st.st_size),
          static_cast<unsigned>(st.st_mode & 07777),
          st.st_uid,
          st.st_gid};
}

// Only root may give a file away; a group of its own the run may set. False when the owner
// could not be kept, which costs nothing but the owner.
bool keepOwner(int fd, const FileStatus& old) {
  if (old.owner == ::geteuid() && old.group == ::getegid()) return true;
  if (::fchown(fd, old.owner, old.group) == 0) return true;
  // An owner of -1 leaves the owner as it is, so the group alone can still be kept when changing
  // both was refused.
  return ::fchown(fd, static_cast<uid_t>(-1), old.group) == 0;
}

}  // namespace

int SystemFiles::openNoWaitFlag() const {
  return O_NONBLOCK;
}

long SystemFiles::open(const std::string& path, int flags) {
  // The mode counts only when `flags` creates the file, and the umask narrows it: 0666 under umask
  // 022 gives 0644.
  return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}

long SystemFiles::write(int fd, const char* data, std::size_t size) {
  // One attempt only: a short count or EINTR goes back to the caller, who has to continue with the
  // rest.
  return ::write(fd, data, size);
}

long SystemFiles::read(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

long SystemFiles::sync(int fd) {
  return ::fsync(fd);
}

long SystemFiles::startWriteback(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
  // Offset 0 with length 0 covers the whole file. This starts the writing without waiting for it
  // and promises nothing about durability; that takes sync().
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  static_cast<void>(fd);
  return 0;
#endif
}

long SystemFiles::close(int fd) {
  return ::close(fd);
}

long SystemFiles::syncDirectory(const std::string& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  const int result = ::fsync(dir);
  // close() may change errno, so fsync's error is kept across it.
  const int error = errno;
  ::close(dir);
  errno = error;
  return result;
}

long SystemFiles::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

long SystemFiles::exchange(const std::string& a, const std::string& b) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
#else
  // Reported as an unsupported call, without touching either file.
  errno = ENOSYS;
  return -1;
#endif
}

long SystemFiles::openSpare(const std::string& path, FileStatus& status) {
  // No O_TRUNC: an existing file keeps its contents, and the size in `status` tells how much is
  // there. O_NOFOLLOW refuses a symbolic link as the last part of the path, and O_NONBLOCK keeps a
  // FIFO without a reader from blocking the open.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  // A link count above 1 means the same data has another name, and writing here would change it
  // there too.
  if (stated && S_ISREG(st.st_mode) && st.st_nlink == 1) {
    status = statusOf(st);
    return fd;
  }
  const int error = stated ? EINVAL : errno;
  ::close(fd);
  errno = error;
  return -1;
}

long SystemFiles::remove(const std::string& path) {
  return ::unlink(path.c_str());
}

long SystemFiles::link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str());
}

long SystemFiles::makeDirectory(const std::string& path) {
  return ::mkdir(path.c_str(), 0777);
}

long SystemFiles::status(int fd, FileStatus& status) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  status = statusOf(st);
  return 0;
}

long SystemFiles::status(const std::string& path, FileStatus& status) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  status = statusOf(st);
  return 0;
}

// The owner first: giving a file away clears its set-id bits, which the mode then puts back.
long SystemFiles::keepModeAndOwner(int fd, const FileStatus& old) {
  keepOwner(fd, old);
  return ::fchmod(fd, static_cast<mode_t>(old.mode));
}

long SystemFiles::realPath(const std::string& path, std::string& resolved) {
  // Given a null buffer, realpath() allocates the result, which is freed below once copied. Every
  // part of the path must exist.
  char* absolute = ::realpath(path.c_str(), nullptr);
  if (absolute == nullptr) return -1;
  resolved = absolute;
  std::free(absolute);
  return 0;
}

long SystemFiles::truncate(int fd, std::int64_t length) {
  return ::ftruncate(fd, static_cast<off_t>(length));
}

long SystemFiles::truncate(const std::string& path, std::int64_t length) {
  return ::truncate(path.c_str(), static_cast<off_t>(length));
}

long SystemFiles::entryStatus(const std::string& path, bool& symbolicLink) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return -1;
  symbolicLink = S_ISLNK(st.st_mode);
  return 0;
}

bool SystemFiles::sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  // An inode number is unique only within its device, so both must match. stat() follows links, so
  // a link and its target count as the same file.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

long SystemFiles::listDirectory(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return -1;
  // readdir() returns null both at the end and on an error; only errno, cleared beforehand, tells
  // them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  const int error = errno;
  ::closedir(dir);
  errno = error;
  // After a read error `names` holds the entries read so far. A full listing includes "." and
  // "..".
  return error == 0 ? 0 : -1;
}

unsigned SystemFiles::processId() {
  return static_cast<unsigned>(::getpid());
}

}  // namespace palvio::platform::sys

namespace palvio::platform {

FileSystem& systemFileSystem() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static sys::SystemFiles files;
  return files;
}

}  // namespace palvio::platform
