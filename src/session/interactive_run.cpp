/*
 * Frames an interactive session: allocates the tables, loads names and tournament, brings reports
 * and site up to date, runs the menu and cleans up. The steps share one Session, and their order
 * matters, since later ones rely on the prompt, flags and data set up before.
 */
#include "session/interactive_run.h"

#include <new>
#include <utility>

#include "console/dialog.h"
#include "console/disk_error_prompt.h"
#include "platform/out_of_memory.h"
#include "registration/name_database.h"
#include "session/leaving.h"
#include "session/load_tournament.h"
#include "session/main_menu.h"
#include "session/name_list.h"
#include "session/plain_texts.h"
#include "session/site_refresh.h"
#include "session/title_screen.h"
#include "session/tournament_update.h"

namespace palvio::session {

// Only a failed allocation is caught here; the caller must check for nullptr before building a
// session on the result.
std::unique_ptr<core::TournamentState> allocateTournamentState(platform::PlainConsole& console,
                                                               platform::MemoryInfo& memory) {
  try {
    return std::make_unique<core::TournamentState>();
  } catch (const std::bad_alloc&) {
    platform::printOutOfMemory(console, kInteractiveTableBytes, memory.largestFreeBlock());
    return nullptr;
  }
}

namespace {

// A run that ended between a round file and the reports (a crash, a terminal closed) left
// reports that no longer say what the rounds do; the site may be behind them too.
void bringFilesUpToDate(Session& session) {
  // The reports are rewritten only when they differ, and the notice appears only if the rewriting
  // succeeded. The site refresh below runs in either case.
  if (compareReports(session.state, session.files) == ReportsOnDisk::kDiffer &&
      rewriteReports(session.state, session.files))
    console::showNotice(session.console,
                        {.frame = {23, 10, 58, 14, "ATTENZIONE", platform::kBlack}},
                        {"Risult.TXT e Rating.TXT", "ricostruiti dai turni !!"});
  refreshPublishedSite(session);
}

}  // namespace

int runInteractive(Session& session, const CommandLine& line, std::function<void()> exitAtOnce) {
  // Installed before the first file is read, so that the loading below already has it.
  console::installDiskErrorPrompt(session.console, session.files, std::move(exitAtOnce));
  // The flags must be set before the tournament is loaded, because a round file overrides them;
  // set afterwards, they would replace the stored mode.
  session.state.teamMode = line.teamMode;
  session.state.roundRobinMode = line.roundRobinMode;
  session::loadNameDatabase(session.lookup.names, session.files);
  loadTournament(session.state, session.files);
  paintTitleScreen(session.console);
  bringFilesUpToDate(session);
  mainMenu(session);
  // Runs while the prompt is still installed, which is why the prompt is removed only after it.
  offerToDropLaterRounds(session);
  console::removeDiskErrorPrompt(session.files);
  clearScreenForExit(session.console);
  return 0;
}

}  // namespace palvio::session
