/*
 * Chooses between printing and an error window from one status query. Nothing is retried or
 * queued, so a refused printout has to be asked for again.
 */
#include "console/printer_rule.h"

#include "console/error_notice.h"

namespace palvio::console {

bool printerReady(platform::PrinterPort& printer) {
  return platform::isPrinterReady(printer.status());
}

void showPrinterNotReady(Console& console) {
  showErrorNotice(console, 27, 54, {"Stampante non Pronta!!"});
}

void printOrComplain(Console& console, platform::PrinterPort& printer, std::string_view printout) {
  if (printerReady(printer))
    printer.print(printout);
  else
    showPrinterNotReady(console);
}

}  // namespace palvio::console
