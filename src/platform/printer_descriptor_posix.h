// A destination written through a file descriptor: a printer device or a file (a FIFO
// included). Opened without waiting, so that nothing under the name, a FIFO without a reader
// or a printer switched off, can hold the program; one that cannot take bytes at once counts
// as a printer that is off.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/file_descriptor.h"
#include "platform/printer.h"

namespace palvio::platform {

class DescriptorPrinter : public PrinterPort {
 public:
  std::uint8_t status() final;
  bool print(std::string_view bytes) final;

 protected:
  // Opens the destination for writing, non-blocking.
  virtual UniqueFd open() const = 0;
  // The BIOS status of the destination open on `fd`, which can take bytes now.
  virtual std::uint8_t statusOf(int fd) const = 0;

 private:
  // A FIFO found ready stays open for the printout that follows the test: its reader would
  // take a close in between as the end of its input, and the printout would find no reader.
  UniqueFd heldPipe_;
};

// Writes all of `bytes` to a descriptor opened non-blocking; a destination that takes nothing
// for a minute counts as failed, and one whose reader has gone fails without ending the
// program (no SIGPIPE).
bool writeToPrinter(int fd, std::string_view bytes);

}  // namespace palvio::platform
