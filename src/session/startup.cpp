#include "session/startup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/disk_error_prompt.h"
#include "core/tournament_reading.h"
#include "platform/clock.h"
#include "platform/directory_lock.h"
#include "platform/files.h"
#include "platform/out_of_memory.h"
#include "platform/plain_console.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/system_terminal.h"
#include "session/command_line.h"
#include "session/interactive_run.h"
#include "session/intrat_run.h"
#include "session/plain_texts.h"
#include "session/rating_date.h"
#include "session/rating_run.h"
#include "session/tournament_update.h"
#include "session/web_run.h"

namespace palvio::session {

namespace {

int runOnTerminal(const RealTerminal& real, platform::PlainConsole& plain, platform::DataDir& files,
                  platform::MemoryInfo& memory, const CommandLine& line) {
  const auto state = allocateTournamentState(plain, memory);
  if (!state) return 1;

  platform::Screen screen;
  std::string error;
  const auto terminal = real.open(screen, error);
  if (!terminal) {
    // The key-wait line is ended first, so that the message starts on a line of its own.
    plain.write("\r\n");
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  console::Console console(screen, *terminal);
  const auto printer = platform::printerFromSetting(std::getenv("PALVIO_PRINTER"));
  platform::SystemClock clock;
  Session session{console, *state, files, *printer, clock};
  int status = 0;
  try {
    // The disk-error prompt's Exit: the program ends in the middle of a file operation, so no
    // destructor of the run may run after it; the terminal is given back first.
    status = runInteractive(session, line, [&real] {
      real.restoreNow();
      std::_Exit(1);
    });
  } catch (const platform::TerminalGone&) {
    // The terminal is already given back and nothing can be asked on it any more.
    console::removeDiskErrorPrompt(files);
    return 1;
  }
  terminal->close();
  // Back on the normal screen the cursor stands on the key-wait line: the shell goes on below.
  plain.write("\r\n");
  return status;
}

// The bytes the out-of-memory message says the run needs: its tables as it has always sized them.
std::uint64_t tableBytesOf(RunKind run) {
  switch (run) {
    case RunKind::kRatingCalculation:
      return kRatingTableBytes;
    case RunKind::kInternationalExport:
      return kExportTableBytes;
    default:
      return kInteractiveTableBytes;
  }
}

// The rating run and the export read the reports, which must say what the rounds on file do:
// reports left behind by a run that ended before rewriting them would have games rated that
// were never played, or played games left out. Only Palvio rebuilds them; the batch runs
// never write a tournament file.
bool reportsFollowRounds(platform::PlainConsole& plain, platform::DataDir& files) {
  const core::Tournament tournament =
      core::readTournament(files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss);
  if (compareReports(tournament, files) == ReportsOnDisk::kTrue) return true;
  plain.write(kReportsBehindRounds);
  return false;
}

// `key` answered the key wait (none at the end of input).
int runChosen(const RealTerminal& real, platform::PlainConsole& plain, platform::DataDir& files,
              platform::MemoryInfo& memory, const CommandLine& line,
              std::optional<unsigned char> key) {
  if (line.run == RunKind::kInteractive) return runOnTerminal(real, plain, files, memory, line);
  // Loading a tournament clears what a crash left behind; a batch run must do it itself.
  files.removeStaleTemporaries();
  if (line.run != RunKind::kWebBuild && !reportsFollowRounds(plain, files)) return 1;
  if (line.run == RunKind::kRatingCalculation) {
    // The key wait is the rating run's first question: what leaves its date leaves it too.
    if (key && leavesTheRun(*key)) {
      plain.write(kDateNotTyped);
      return 1;
    }
    return runRatingCalculation(plain, files, memory);
  }
  if (line.run == RunKind::kWebBuild) return runWebBuild(plain, files);
  return runInternationalExport(plain, files);
}

}  // namespace

int runPalvio(int argc, char** argv, const RealTerminal& real) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = parseCommandLine(arguments);
  platform::StdioConsole plain;
  if (line.run == RunKind::kVersion) {
    // A line for scripts and package tools: no banner, no key wait, Unix line end.
    plain.write(kVersionLine);
    plain.write("\n");
    return 0;
  }
  printBanner(plain);
  if (line.run == RunKind::kUsage) {
    printUsage(plain);
    return 0;
  }

  platform::DataDir files;
  // Taken by every kind of run before anything in the directory is read or removed, and held
  // to its end: a second copy on the same tournament stops here, so the temporary files a
  // start-up removes (the batch runs below, loadTournament for the interactive run) can belong
  // to no live run. Where no lock can be had (a directory that cannot be opened, a file
  // system that cannot lock) the run goes on without it.
  const platform::DirectoryLock lock(files);
  if (lock.state() == platform::LockState::kHeldElsewhere) {
    printDirectoryInUse(plain);
    return 1;
  }
  if (lock.state() == platform::LockState::kLockFileNotAFile) {
    platform::printLockFileNotAFile(plain);
    return 1;
  }
  const std::optional<unsigned char> key = printHintAndWaitKey(plain);

  platform::SystemMemoryInfo memory;
  // Memory can run out anywhere; the run then ends as a shortage at start-up does, never with
  // an abort. Unwinding has already given the terminal back (the terminal's destructor).
  try {
    return runChosen(real, plain, files, memory, line, key);
  } catch (const std::bad_alloc&) {
    platform::printOutOfMemory(plain, tableBytesOf(line.run), memory.largestFreeBlock());
    return 1;
  }
}

}  // namespace palvio::session
