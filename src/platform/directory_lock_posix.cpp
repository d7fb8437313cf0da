#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/directory_lock.h"

namespace palvio::platform {

namespace {

// Non-blocking, so that whatever stands under the name (a FIFO, a device) cannot stop the start.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

int openLockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666);
  // A lock file already there can still be locked where it cannot be written.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  return fd;
}

}  // namespace

DirectoryLock::DirectoryLock(const DataDir& files) {
  const int fd = openLockFile(files.directory() + "/" + files.resolve(kLockFileName));
  if (fd < 0) return;
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    state_ = LockState::kHeld;
    handle_ = fd;
    return;
  }
  if (errno == EWOULDBLOCK) state_ = LockState::kHeldElsewhere;
  ::close(fd);
}

DirectoryLock::~DirectoryLock() {
  // Closing the file drops the lock.
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

}  // namespace palvio::platform
