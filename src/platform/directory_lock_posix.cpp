#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform/directory_lock.h"
#include "platform/file_descriptor.h"

namespace palvio::platform {

namespace {

// Non-blocking, so that whatever comes to stand under the name between the look and the open
// (a FIFO, a device) cannot stop the start; a symbolic link is not followed.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;

enum class Attempt : std::uint8_t { kLocked, kHeldElsewhere, kFailed };

Attempt lockWithoutWaiting(int fd) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) return Attempt::kLocked;
  return errno == EWOULDBLOCK ? Attempt::kHeldElsewhere : Attempt::kFailed;
}

bool isRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Something other than a regular file stands under the name (a dangling link included).
bool notAFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

UniqueFd openLockFile(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0666));
  // A lock file already there can still be locked where it cannot be written.
  if (!fd.valid() && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = UniqueFd(::open(path.c_str(), O_RDONLY | kOpenFlags));
  return fd;
}

}  // namespace

DirectoryLock::DirectoryLock(const DataDir& files) {
  // The directory first: its lock holds whatever becomes of the file's name.
  UniqueFd directory(::open(files.directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const Attempt onDirectory =
      directory.valid() ? lockWithoutWaiting(directory.fd) : Attempt::kFailed;
  if (onDirectory == Attempt::kHeldElsewhere) {
    state_ = LockState::kHeldElsewhere;
    return;
  }
  const std::string path = files.directory() + "/" + files.resolve(kLockFileName);
  if (notAFile(path)) {
    state_ = LockState::kLockFileNotAFile;
    return;
  }
  UniqueFd file = openLockFile(path);
  // Checked again on what was opened: the name may have changed since the look.
  if (file.valid() ? !isRegularFile(file.fd) : (errno == ELOOP || errno == EISDIR)) {
    state_ = LockState::kLockFileNotAFile;
    return;
  }
  const Attempt onFile = file.valid() ? lockWithoutWaiting(file.fd) : Attempt::kFailed;
  if (onFile == Attempt::kHeldElsewhere) {
    state_ = LockState::kHeldElsewhere;
    return;
  }
  if (onDirectory == Attempt::kLocked) directory_ = directory.release();
  if (onFile == Attempt::kLocked) lockFile_ = file.release();
  if (directory_ >= 0 || lockFile_ >= 0) state_ = LockState::kHeld;
}

DirectoryLock::~DirectoryLock() {
  // Closing drops the locks.
  if (lockFile_ >= 0) ::close(static_cast<int>(lockFile_));
  if (directory_ >= 0) ::close(directory_);
}

}  // namespace palvio::platform
