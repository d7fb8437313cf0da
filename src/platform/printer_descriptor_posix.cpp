#include "platform/printer_descriptor_posix.h"

#include <cerrno>
#include <ctime>
#include <utility>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/printer_status.h"

namespace palvio::platform {

namespace {

// A printer that accepts nothing for this long is taken to be off or jammed.
constexpr int kStallMilliseconds = 60'000;

bool takesBytesNow(int fd) {
  pollfd wait{fd, POLLOUT, 0};
  int ready;
  while ((ready = ::poll(&wait, 1, 0)) < 0 && errno == EINTR) {
  }
  return ready == 1 && (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 &&
         (wait.revents & POLLOUT) != 0;
}

bool isPipe(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
}

// A write to a FIFO whose reader has gone raises SIGPIPE, which would end the program with
// the terminal in its raw state: blocked while the printout is written, and one raised then is
// taken back off before it is unblocked. (One already pending stays for its own handling.)
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeld() {
    if (!wasPending_) {
      const timespec noWait{};
      while (sigtimedwait(&pipe_, nullptr, &noWait) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
};

}  // namespace

std::uint8_t DescriptorPrinter::status() {
  UniqueFd fd = open();
  const std::uint8_t status =
      fd.valid() && takesBytesNow(fd.fd) ? statusOf(fd.fd) : kStatusNoPrinter;
  heldPipe_ = isPrinterReady(status) && isPipe(fd.fd) ? std::move(fd) : UniqueFd();
  return status;
}

bool DescriptorPrinter::print(std::string_view bytes) {
  UniqueFd fd = heldPipe_.valid() ? std::move(heldPipe_) : open();
  if (!fd.valid()) return false;
  const bool written = writeToPrinter(fd.fd, bytes);
  const int closed = ::close(fd.release());
  return written && (closed == 0 || errno == EINTR);
}

bool writeToPrinter(int fd, std::string_view bytes) {
  const SigpipeHeld noSigpipe;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    pollfd wait{fd, POLLOUT, 0};
    int ready;
    while ((ready = ::poll(&wait, 1, kStallMilliseconds)) < 0 && errno == EINTR) {
    }
    if (ready <= 0 || (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
  }
  return true;
}

}  // namespace palvio::platform
