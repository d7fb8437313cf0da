// The places a printout can go, behind PrinterPort; printerFromSetting() picks one. All but
// the absent printer are Linux's (printer_win32.cpp has the Windows ones).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace palvio::platform {

// A printer device (/dev/lpN, /dev/usb/lpN or anything else), written byte for byte.
std::unique_ptr<PrinterPort> makeDevicePrinter(std::string path);
// A CUPS queue; nullopt means the default queue as lpstat names it at each use.
std::unique_ptr<PrinterPort> makeCupsPrinter(std::optional<std::string> queue);
// A file the printouts are appended to, byte for byte.
std::unique_ptr<PrinterPort> makeFilePrinter(std::string path);
std::unique_ptr<PrinterPort> makeAbsentPrinter();

// The CUPS default destination, when one is set and lpstat can be run.
std::optional<std::string> defaultCupsQueue();

}  // namespace palvio::platform
