/*
 * Carries out an interactive run as one fixed sequence over the shared Session, on tables
 * allocated beforehand. The order matters: the disk-error prompt covers every step that touches
 * the data files, from the name list to dropping later rounds.
 */
#include "session/interactive_run.h"

#include <new>
#include <utility>

#include "console/disk_error_prompt.h"
#include "platform/out_of_memory.h"
#include "registration/name_database.h"
#include "session/leaving.h"
#include "session/load_tournament.h"
#include "session/main_menu.h"
#include "session/plain_texts.h"
#include "session/title_screen.h"

namespace palvio::session {

std::unique_ptr<core::TournamentState> allocateTournamentState(platform::PlainConsole& console,
                                                               platform::MemoryInfo& memory) {
  try {
    return std::make_unique<core::TournamentState>();
  } catch (const std::bad_alloc&) {
    // The failed allocation ends here as nullptr, so the caller must test the result before
    // building a session on it.
    platform::printOutOfMemory(console, kInteractiveTableBytes, memory.largestFreeBlock());
    return nullptr;
  }
}

int runInteractive(Session& session, const CommandLine& line, std::function<void()> exitAtOnce) {
  console::installDiskErrorPrompt(session.console, session.files, std::move(exitAtOnce));
  // Set before loadTournament, which reads the roster by these modes unless the last round file
  // replaces them.
  session.state.teamMode = line.teamMode;
  session.state.roundRobinMode = line.roundRobinMode;
  registration::loadNameDatabase(session.lookup.names, session.files);
  loadTournament(session.state, session.files);
  paintTitleScreen(session.console);
  mainMenu(session);
  offerToDropLaterRounds(session);
  console::removeDiskErrorPrompt(session.files);
  clearScreenForExit(session.console);
  return 0;
}

}  // namespace palvio::session
