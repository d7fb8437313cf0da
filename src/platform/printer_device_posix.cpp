/*
 * Writes printouts straight to a device node and reads its status through the driver. Each call
 * opens the path afresh and closes it again, so no descriptor is held between printouts. Because
 * the open is non-blocking, writeToPrinter() has to wait for room itself.
 */
#include <cerrno>

#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/file_descriptor.h"
#include "platform/printer_destinations.h"
#include "platform/printer_status.h"

namespace palvio::platform {

namespace {

// A printer that accepts nothing for this long is taken to be off or jammed.
constexpr int kStallMilliseconds = 60'000;

// Non-blocking, so that a printer switched off cannot hang the program at open.
UniqueFd openPrinter(const std::string& path) {
  return UniqueFd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

std::uint8_t statusOf(int fd) {
  struct stat st {};
  int raw = 0;
  // The major number decides how the status byte is decoded, so it is read first. A regular file,
  // another driver or a refused ioctl falls through to 0x90, ready without detail.
  if (::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
    const unsigned int driver = major(st.st_rdev);
    // The usblp driver answers the parallel port's ioctl with its own status byte.
    if (driver == LP_MAJOR && ::ioctl(fd, LPGETSTATUS, &raw) == 0) {
      return biosStatusFromParallel(raw);
    }
    if (driver == USB_CHAR_MAJOR && ::ioctl(fd, LPGETSTATUS, &raw) == 0) {
      return biosStatusFromUsb(raw);
    }
  }
  return kStatusReadyNoDetail;
}

class DevicePrinter final : public PrinterPort {
 public:
  explicit DevicePrinter(std::string path) : path_(std::move(path)) {}

  std::uint8_t status() override {
    const UniqueFd fd = openPrinter(path_);
    return fd.valid() ? statusOf(fd.fd) : kStatusNoPrinter;
  }

  bool print(std::string_view bytes) override {
    UniqueFd fd = openPrinter(path_);
    if (!fd.valid()) return false;
    const bool written = writeToPrinter(fd.fd, bytes);
    // Closed by hand to see the result, which a destructor could not return; release() keeps the
    // descriptor from being closed twice.
    const int closed = ::close(fd.release());
    return written && (closed == 0 || errno == EINTR);
  }

 private:
  std::string path_;
};

}  // namespace

bool writeToPrinter(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // errno means something only after a negative result, so a write of 0 bytes is tested first
    // and counts as failure.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    pollfd wait{fd, POLLOUT, 0};
    int ready;
    // A signal restarts the wait with the full minute; a result of 0 is the timeout and ends the
    // printout.
    while ((ready = ::poll(&wait, 1, kStallMilliseconds)) < 0 && errno == EINTR) {
    }
    if (ready <= 0 || (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
  }
  return true;
}

std::unique_ptr<PrinterPort> makeDevicePrinter(std::string path) {
  return std::make_unique<DevicePrinter>(std::move(path));
}

}  // namespace palvio::platform
