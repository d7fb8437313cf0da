// The printer, in place of the first parallel port.
//
// status() answers in the BIOS form: 0x80 not busy, 0x20 out of paper, 0x08 I/O error; the
// printer is ready when (status & 0xA8) == 0x80. print() sends one whole printout, byte for
// byte. The destination comes from the setting PALVIO_PRINTER: "device:PATH", "lp",
// "lp:QUEUE", "file:PATH" or "none"; unset means /dev/lp0 when it exists, else the default
// CUPS queue when there is one, else never ready. An empty setting counts as unset; one
// that is not of these forms is never ready. On Windows the forms are "win:NAME" (a printer
// of the spooler), "file:PATH" and "none"; unset means the default Windows printer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace palvio::platform {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  virtual std::uint8_t status() = 0;
  // False when the bytes could not be handed over.
  virtual bool print(std::string_view bytes) = 0;
};

constexpr bool isPrinterReady(std::uint8_t status) {
  return (status & 0xA8) == 0x80;
}

// setting: the value of PALVIO_PRINTER, or nullptr when unset.
std::unique_ptr<PrinterPort> printerFromSetting(const char* setting);

}  // namespace palvio::platform
