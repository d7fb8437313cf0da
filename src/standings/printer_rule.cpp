/*
 * Sends a printout only when the printer's status reads ready; otherwise a blinking notice waits
 * for a key and the printout is dropped, with no second attempt.
 */
#include "standings/printer_rule.h"

namespace palvio::standings {

bool printerReady(platform::PrinterPort& printer) {
  return platform::isPrinterReady(printer.status());
}

void showPrinterNotReady(console::Console& console) {
  console::openWindow(console, 27, 10, 54, 14, "ERRORE", platform::kBlack);
  console.screen.gotoXY(3, 2);
  console.screen.setTextColor(platform::kWhite | platform::kBlink);
  console.screen.cputs("Stampante non Pronta!!");
  // Keys already waiting would otherwise close the notice before it is read.
  console::flushKeyboard(console);
  console::readKey(console);
  console::closeWindow(console);
}

void printOrComplain(console::Console& console, platform::PrinterPort& printer,
                     std::string_view printout) {
  if (printerReady(printer))
    printer.print(printout);
  else
    showPrinterNotReady(console);
}

}  // namespace palvio::standings
