#include "session/result_saving.h"

#include <tuple>

#include "console/dialog.h"
#include "console/printer_rule.h"
#include "core/data_files.h"
#include "core/round_draft.h"
#include "core/round_file.h"
#include "screens/standings/standings_screen.h"
#include "session/tournament_update.h"
#include "standings/round_printout.h"
#include "standings/standings.h"

namespace palvio::session {

namespace {

void offerRoundPrintout(console::Console& console, const core::TournamentState& state,
                        platform::PrinterPort& printer) {
  if (console::ask(console, {.frame = {23, 10, 58, 14, "ATTENZIONE", platform::kBlack}},
                   {"Stampare Accoppiamenti ? (S/N)"},
                   /*escapeAccepted=*/true) == console::Answer::kYes)
    printer.print(standings::roundPrintout(state));
}

}  // namespace

bool saveResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                 platform::PrinterPort& printer) {
  console::setCursorVisible(console, false);
  const console::PleaseWaitNotice working(console);
  // The standings are computed from every round file before the next key is read.
  console.terminal.refresh();

  // The standings come first so that the round file and its score block reach the disk as one
  // replacement: a crash between writing the records and appending the block would leave a
  // round that looks complete and has no scores. The state takes them only once it is saved.
  const standings::Standings standings =
      standings::computeStandings(state, state.currentRound, state.pairings);
  const std::string roundFile = core::roundFileBytes(state, standings.roundScores);
  if (!files.replaceFile(core::roundFileName(state.currentRound), roundFile)) return false;
  takeStoredRound(state, state.currentRound, roundFile);
  standings::assignStandings(state, standings);
  state.resultsComplete = 1;
  state.pairingDeclined = false;
  // The round file holds the typed scores now; a draft left behind would be ignored anyway.
  std::ignore = core::deleteRoundDraft(files, state.currentRound);

  if (console::printerReady(printer)) offerRoundPrintout(console, state, printer);
  screens::showStandings(console, state, printer);
  keepReportsTrue(state, files);
  return true;
}

}  // namespace palvio::session
