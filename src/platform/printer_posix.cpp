#include "platform/printer.h"

#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/printer_descriptor_posix.h"
#include "platform/printer_destinations.h"
#include "platform/printer_status.h"

namespace palvio::platform {

namespace {

class FilePrinter final : public DescriptorPrinter {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}

 private:
  // Appending only: each printout goes after the ones before it.
  UniqueFd open() const override {
    return UniqueFd(::open(
        path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  }
  std::uint8_t statusOf(int) const override { return kStatusReadyNoDetail; }

  std::string path_;
};

// After `prefix`, when the setting starts with it and something follows.
std::optional<std::string> valueAfter(std::string_view setting, std::string_view prefix) {
  if (!setting.starts_with(prefix) || setting.size() == prefix.size()) return std::nullopt;
  return std::string(setting.substr(prefix.size()));
}

std::unique_ptr<PrinterPort> printerWhenUnset() {
  constexpr const char* kFirstParallelPort = "/dev/lp0";
  if (::access(kFirstParallelPort, F_OK) == 0) return makeDevicePrinter(kFirstParallelPort);
  if (defaultCupsQueue()) return makeCupsPrinter(std::nullopt);
  return makeAbsentPrinter();
}

}  // namespace

std::unique_ptr<PrinterPort> makeFilePrinter(std::string path) {
  return std::make_unique<FilePrinter>(std::move(path));
}

std::unique_ptr<PrinterPort> printerFromSetting(const char* setting) {
  // An empty variable is the same as none at all, as usual for environment settings.
  if (setting == nullptr || *setting == '\0') return printerWhenUnset();
  const std::string_view value(setting);
  if (value == "lp" || value == "lp:") return makeCupsPrinter(std::nullopt);
  if (auto queue = valueAfter(value, "lp:")) return makeCupsPrinter(std::move(queue));
  if (auto path = valueAfter(value, "device:")) return makeDevicePrinter(std::move(*path));
  if (auto path = valueAfter(value, "file:")) return makeFilePrinter(std::move(*path));
  // "none", and a setting we do not know: printouts are refused rather than sent astray.
  return makeAbsentPrinter();
}

}  // namespace palvio::platform
