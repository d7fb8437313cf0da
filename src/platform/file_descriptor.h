// An open descriptor that is closed when it goes out of scope.
#pragma once

#include <unistd.h>

namespace palvio::platform {

// Closes without any check when dropped; a close whose result matters is made explicitly
// after release(). Never consults a fault injector, so it is safe while a crash unwinds.
struct UniqueFd {
  int fd = -1;

  UniqueFd() = default;
  explicit UniqueFd(int descriptor) : fd(descriptor) {}
  UniqueFd(UniqueFd&& other) noexcept : fd(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      reset();
      fd = other.release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  bool valid() const { return fd >= 0; }
  int release() {
    const int descriptor = fd;
    fd = -1;
    return descriptor;
  }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

}  // namespace palvio::platform
