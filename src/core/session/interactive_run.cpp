/*
 * Allocates the tournament state and runs one interactive session, from loading through the menu
 * to the cleared screen. The disk error prompt is installed before loading and removed only after
 * the offer to drop later rounds, so it covers the file work of both.
 */
#include "core/session/interactive_run.h"

#include <new>
#include <utility>

#include "console/disk_error_prompt.h"
#include "core/session/leaving.h"
#include "core/session/load_tournament.h"
#include "core/session/main_menu.h"
#include "core/session/plain_texts.h"
#include "core/session/title_screen.h"

namespace palvio::core {

std::unique_ptr<TournamentState> allocateTournamentState(platform::PlainConsole& console,
                                                         platform::MemoryInfo& memory) {
  // Running out of memory becomes a printed message and a null pointer, which the caller must test
  // before using the state.
  try {
    return std::make_unique<TournamentState>();
  } catch (const std::bad_alloc&) {
    printOutOfMemory(console, kInteractiveTableBytes, memory.largestFreeBlock());
    return nullptr;
  }
}

int runInteractive(Session& session, const CommandLine& line, std::function<void()> exitAtOnce) {
  console::installDiskErrorPrompt(session.console, session.files, std::move(exitAtOnce));
  // The command line's modes are in the state before loading starts.
  session.state.teamMode = line.teamMode;
  session.state.roundRobinMode = line.roundRobinMode;
  loadTournament(session.state, session.files);
  paintTitleScreen(session.console);
  mainMenu(session);
  offerToDropLaterRounds(session);
  console::removeDiskErrorPrompt(session.files);
  clearScreenForExit(session.console);
  return 0;
}

}  // namespace palvio::core
