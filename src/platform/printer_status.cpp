/*
 * Turns what printers, the spooler and lpstat report into one BIOS-style status byte, and prepares
 * printouts for UTF-8 consumers. The functions keep no state: they work on their arguments alone,
 * so the system calls and commands stay with the callers.
 */
#include "platform/printer_status.h"

#include "platform/cp437.h"

namespace palvio::platform {

namespace {

// One line of `output` at a time, without its line end.
template <typename Visit>
void forEachLine(std::string_view output, Visit visit) {
  // The visitor returns true to stop early. A last line without '\n' is still visited, while empty
  // output visits nothing.
  while (!output.empty()) {
    const std::size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (visit(line)) return;
    if (end == std::string_view::npos) return;
    output.remove_prefix(end + 1);
  }
}

// The spooler's bits (winspool.h), spelled out so that the mapping is the same on every build.
namespace spooler {
constexpr std::uint32_t kPaused = 0x1;
constexpr std::uint32_t kError = 0x2;
constexpr std::uint32_t kPaperJam = 0x8;
constexpr std::uint32_t kPaperOut = 0x10;
constexpr std::uint32_t kPaperProblem = 0x40;
constexpr std::uint32_t kOffline = 0x80;
constexpr std::uint32_t kNotAvailable = 0x1000;
constexpr std::uint32_t kNoToner = 0x40000;
constexpr std::uint32_t kUserIntervention = 0x100000;
constexpr std::uint32_t kDoorOpen = 0x400000;
constexpr std::uint32_t kWorkOfflineAttribute = 0x400;
}  // namespace spooler

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::uint8_t biosStatusFromParallel(int raw) {
  // Flips bits 6 and 3 and drops the low three: 0xDF becomes 0x97, then 0x90, the same value as
  // kStatusReadyNoDetail.
  return static_cast<std::uint8_t>((raw ^ 0x48) & 0xF8);
}

std::uint8_t biosStatusFromUsb(int raw) {
  // Bit 3 is set when the printer's not-error bit is clear: 0x18 gives 0x90, and 0x30 gives 0xB8.
  return static_cast<std::uint8_t>(0x80 | (raw & 0x30) | ((raw & 0x08) != 0 ? 0 : 0x08));
}

std::uint8_t biosStatusFromSpooler(std::uint32_t status, std::uint32_t attributes) {
  using namespace spooler;
  std::uint8_t bios = kStatusReadyNoDetail;
  // Paper out sets its own bit, so alone it gives 0xB0; kOffline alone gives 0x98.
  if ((status & kPaperOut) != 0) bios |= 0x20;
  const std::uint32_t failing = kPaused | kError | kPaperJam | kPaperProblem | kOffline |
                                kNotAvailable | kNoToner | kUserIntervention | kDoorOpen;
  if ((status & failing) != 0 || (attributes & kWorkOfflineAttribute) != 0) bios |= 0x08;
  return bios;
}

std::optional<std::string> defaultQueueFromLpstat(std::string_view output) {
  constexpr std::string_view kPrefix = "system default destination: ";
  std::optional<std::string> queue;
  forEachLine(output, [&](std::string_view line) {
    if (!line.starts_with(kPrefix)) return false;
    line.remove_prefix(kPrefix.size());
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty()) queue = std::string(line);
    return true;
  });
  return queue;
}

bool queueEnabledInLpstat(std::string_view output, std::string_view queue) {
  // The trailing space keeps a queue "lab" from matching the line of "lab2".
  const std::string prefix = "printer " + std::string(queue) + " ";
  bool enabled = false;
  forEachLine(output, [&](std::string_view line) {
    if (!line.starts_with(prefix)) return false;
    enabled = line.find(" enabled since") != std::string_view::npos;
    return true;
  });
  return enabled;
}

std::string printoutAsUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  std::size_t start = 0;
  // Runs one step past the end so that the text after the last control byte is converted too. For
  // "AB\r" the run "AB" is converted at index 2, '\r' is copied, and the final step adds an empty
  // run.
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && !isControl(static_cast<unsigned char>(bytes[i]))) continue;
    out += cp437ToUtf8(bytes.substr(start, i - start));
    if (i < bytes.size()) out.push_back(bytes[i]);
    start = i + 1;
  }
  return out;
}

}  // namespace palvio::platform
