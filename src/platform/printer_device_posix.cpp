/*
 * Sends printouts to a device node and reports its state in BIOS form. The base class opens the
 * path anew through open(), checks that it takes bytes at once, and only then asks statusOf(),
 * which chooses the translation by the driver's major number.
 */
#include <fcntl.h>
#include <linux/lp.h>
#include <linux/major.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/printer_descriptor_posix.h"
#include "platform/printer_destinations.h"
#include "platform/printer_status.h"

namespace palvio::platform {

namespace {

std::uint8_t statusOfDevice(int fd) {
  struct stat st {};
  int raw = 0;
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
  // Also reached when the ioctl fails or the path is no character device. The base class has
  // already seen it take bytes, so it counts as ready: 0x90 & 0xA8 is 0x80.
  return kStatusReadyNoDetail;
}

class DevicePrinter final : public DescriptorPrinter {
 public:
  explicit DevicePrinter(std::string path) : path_(std::move(path)) {}

 private:
  UniqueFd open() const override {
    // Without O_CREAT a missing node fails to open and reads as no printer.
    return UniqueFd(::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  }
  std::uint8_t statusOf(int fd) const override { return statusOfDevice(fd); }

  std::string path_;
};

}  // namespace

std::unique_ptr<PrinterPort> makeDevicePrinter(std::string path) {
  return std::make_unique<DevicePrinter>(std::move(path));
}

}  // namespace palvio::platform
