#include "platform/system_files.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace palvio::platform::sys {

long open(const std::string& path, int flags) {
  return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}

long write(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

long read(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

long sync(int fd) {
  return ::fsync(fd);
}

long close(int fd) {
  return ::close(fd);
}

long syncDirectory(const std::string& directory) {
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  const int result = ::fsync(dir);
  const int error = errno;
  ::close(dir);
  errno = error;
  return result;
}

long rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

long remove(const std::string& path) {
  return ::unlink(path.c_str());
}

long link(const std::string& from, const std::string& to) {
  return ::link(from.c_str(), to.c_str());
}

long size(int fd, std::int64_t& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  bytes = st.st_size;
  return 0;
}

long truncate(int fd, std::int64_t length) {
  return ::ftruncate(fd, static_cast<off_t>(length));
}

long truncate(const std::string& path, std::int64_t length) {
  return ::truncate(path.c_str(), static_cast<off_t>(length));
}

bool entryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::vector<std::string> listDirectory(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

unsigned processId() {
  return static_cast<unsigned>(::getpid());
}

}  // namespace palvio::platform::sys
