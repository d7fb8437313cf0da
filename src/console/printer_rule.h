// The printer rule every printout follows: one readiness test just before printing, the
// "ERRORE" window when the printer is not ready, and the whole printout handed over at once.
#pragma once

#include <string_view>

#include "console/console.h"
#include "platform/printer.h"

namespace palvio::console {

// Asks the printer once: not busy, paper present, no I/O error.
bool printerReady(platform::PrinterPort& printer);

// The "Stampante non Pronta!!" window: pending keys discarded, one key awaited, then closed.
void showPrinterNotReady(Console& console);

// What a screen's print key does: prints `printout` when the printer is ready, else shows the
// not-ready window and prints nothing.
void printOrComplain(Console& console, platform::PrinterPort& printer, std::string_view printout);

}  // namespace palvio::console
