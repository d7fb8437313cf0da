/*
 * Reaches CUPS through its command line tools: lpstat answers for the status and the default
 * queue, lp takes the converted printout. A printer built without a queue looks up the default
 * again at each call, so a changed default takes effect without rebuilding it. When no destination
 * is found, status() reports no printer and print() returns false before lp is run.
 */
#include <array>

#include "platform/printer_command.h"
#include "platform/printer_destinations.h"
#include "platform/printer_status.h"

namespace palvio::platform {

namespace {

class CupsPrinter final : public PrinterPort {
 public:
  explicit CupsPrinter(std::optional<std::string> queue) : queue_(std::move(queue)) {}

  std::uint8_t status() override {
    const std::optional<std::string> destination = queue_ ? queue_ : defaultCupsQueue();
    if (!destination) return kStatusNoPrinter;
    // lpstat -p knows queues, not their instances ("Ufficio/bozza").
    const std::string queue = destination->substr(0, destination->find('/'));
    const std::array<std::string, 3> command = {"lpstat", "-p", queue};
    const std::optional<std::string> output = outputOfCommand(command);
    // A failed lpstat and a queue it does not report as enabled both read as no printer.
    return output && queueEnabledInLpstat(*output, queue) ? kStatusReadyNoDetail : kStatusNoPrinter;
  }

  // One job per printout, in UTF-8 so that today's drivers print accents and frames.
  bool print(std::string_view bytes) override {
    const std::optional<std::string> destination = queue_ ? queue_ : defaultCupsQueue();
    if (!destination) return false;
    // The instance stays in the name here, since lp accepts "queue/instance" as a destination.
    const std::array<std::string, 3> command = {"lp", "-d", *destination};
    return feedCommand(command, printoutAsUtf8(bytes));
  }

 private:
  std::optional<std::string> queue_;
};

}  // namespace

std::optional<std::string> defaultCupsQueue() {
  const std::array<std::string, 2> command = {"lpstat", "-d"};
  const std::optional<std::string> output = outputOfCommand(command);
  if (!output) return std::nullopt;
  return defaultQueueFromLpstat(*output);
}

std::unique_ptr<PrinterPort> makeCupsPrinter(std::optional<std::string> queue) {
  return std::make_unique<CupsPrinter>(std::move(queue));
}

}  // namespace palvio::platform
