/*
 * Supplies a printer that keeps no state, reports one fixed status and refuses every printout, so
 * callers always get an object.
 */
#include "platform/printer_destinations.h"
#include "platform/printer_status.h"

namespace palvio::platform {

namespace {

class AbsentPrinter final : public PrinterPort {
 public:
  std::uint8_t status() override { return kStatusNoPrinter; }
  bool print(std::string_view) override { return false; }
};

}  // namespace

std::unique_ptr<PrinterPort> makeAbsentPrinter() {
  return std::make_unique<AbsentPrinter>();
}

}  // namespace palvio::platform
