// The printer's answers in the BIOS form the printouts test, worked out from what Linux
// reports: the status registers of parallel and USB printers, the output of lpstat, and the
// Windows spooler's status bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace palvio::platform {

// A printer that is there and says nothing more: not busy, selected.
inline constexpr std::uint8_t kStatusReadyNoDetail = 0x90;
// No printer to be had (cannot be opened, queue missing or disabled, "none").
inline constexpr std::uint8_t kStatusNoPrinter = 0x08;

// LPGETSTATUS of /dev/lpN is the port's status register, whose busy and error lines are
// inverted against the BIOS bits.
std::uint8_t biosStatusFromParallel(int raw);
// LPGETSTATUS of /dev/usb/lpN is the 1284 status byte: paper empty, select, not-error.
std::uint8_t biosStatusFromUsb(int raw);

// The spooler's word on a Windows printer (PRINTER_INFO_2's Status and Attributes): out of
// paper, offline or set to work offline, in error, jammed, paused, door open or waiting for
// the operator all count as not ready.
std::uint8_t biosStatusFromSpooler(std::uint32_t status, std::uint32_t attributes);

// The destination named by `lpstat -d` (possibly "queue/instance"); nullopt when none is set.
std::optional<std::string> defaultQueueFromLpstat(std::string_view output);
// Whether `lpstat -p queue` reports that queue as enabled.
bool queueEnabledInLpstat(std::string_view output, std::string_view queue);

// A printout as UTF-8 for a CUPS queue: CP437 glyphs converted, control bytes (CR, LF, FF,
// ESC...) passed as they are, since they drive the printer rather than draw.
std::string printoutAsUtf8(std::string_view bytes);

}  // namespace palvio::platform
