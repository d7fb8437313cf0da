#include "core/session/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/session/command_line.h"
#include "core/session/interactive_run.h"
#include "core/session/plain_texts.h"
#include "intrat/intrat_run.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/system_terminal.h"
#include "rating/rating_run.h"

namespace palvio::core {

namespace {

// The disk-error prompt's Exit: the program ends in the middle of a file operation, so no
// destructor of the run may run after it; the terminal is given back first.
[[noreturn]] void exitFromDiskError() {
  platform::restoreTerminalNow();
  std::_Exit(1);
}

int runOnTerminal(platform::PlainConsole& plain, platform::DataDir& files,
                  platform::MemoryInfo& memory, const CommandLine& line) {
  const auto state = allocateTournamentState(plain, memory);
  if (!state) return 1;

  platform::Screen screen;
  std::string error;
  const auto terminal = platform::openTerminal(screen, error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  console::Console console(screen, *terminal);
  const auto printer = platform::printerFromSetting(std::getenv("PALVIO_PRINTER"));
  platform::SystemClock clock;
  Session session{console, *state, files, *printer, clock};
  const int status = runInteractive(session, line, exitFromDiskError);
  terminal->close();
  // Back on the normal screen the cursor stands on the key-wait line: the shell goes on below.
  plain.write("\r\n");
  return status;
}

}  // namespace

int runPalvio(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = parseCommandLine(arguments);
  platform::StdioConsole plain;
  if (line.run == RunKind::kVersion) {
    // A line for scripts and package tools: no banner, no key wait, Unix line end.
    plain.write(kVersionLine);
    plain.write("\n");
    return 0;
  }
  if (!printOpeningTexts(plain, line.run)) return 0;

  platform::DataDir files;
  platform::SystemMemoryInfo memory;
  if (line.run == RunKind::kInteractive) return runOnTerminal(plain, files, memory, line);
  // Loading a tournament clears what a crash left behind; a batch run must do it itself.
  files.removeStaleTemporaries();
  if (line.run == RunKind::kRatingCalculation)
    return rating::runRatingCalculation(plain, files, memory);
  return intrat::runInternationalExport(plain, files);
}

}  // namespace palvio::core
