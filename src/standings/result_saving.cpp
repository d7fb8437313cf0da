#include "standings/result_saving.h"

#include <tuple>
#include <vector>

#include "console/yes_no_key.h"
#include "core/data_files.h"
#include "core/round_draft.h"
#include "reports/both_reports.h"
#include "standings/printer_rule.h"
#include "standings/round_printout.h"
#include "standings/standings.h"
#include "standings/standings_screen.h"

namespace palvio::standings {

namespace {

void openNotice(console::Console& console) {
  console::openWindow(console, 29, 10, 52, 14, "ELABORAZIONE", platform::kBlack);
  console.screen.gotoXY(4, 2);
  console.screen.setTextColor(platform::kWhite | platform::kBlink);
  console.screen.cputs("ATTENDERE PREGO");
  // The standings are computed from every round file before the next key is read.
  console.terminal.refresh();
}

void closeNotice(console::Console& console) {
  console::closeWindow(console);
  console::setCursorVisible(console, false);
}

void offerRoundPrintout(console::Console& console, const core::TournamentState& state,
                        platform::PrinterPort& printer) {
  console::openWindow(console, 23, 10, 58, 14, "ATTENZIONE", platform::kBlack);
  console.screen.gotoXY(3, 2);
  console.screen.setTextColor(platform::kWhite);
  console.screen.cputs("Stampare Accoppiamenti ? (S/N)");
  if (console::readYesNo(console) == console::Answer::kYes) printer.print(roundPrintout(state));
  console::closeWindow(console);
}

}  // namespace

bool saveResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                 platform::PrinterPort& printer) {
  console::setCursorVisible(console, false);
  openNotice(console);

  // The standings come first so that the round file and its score block reach the disk as one
  // replacement: a crash between writing the records and appending the block would leave a
  // round that looks complete and has no scores.
  const auto keptStandings = state.standings;
  const auto keptRanking = state.ranking;
  const std::vector<core::RoundScore> scores = computeStandings(state, files);
  if (!core::writeRoundFile(state, files, state.currentRound, scores)) {
    state.standings = keptStandings;
    state.ranking = keptRanking;
    closeNotice(console);
    return false;
  }
  state.resultsComplete = 1;
  // The round file holds the typed scores now; a draft left behind would be ignored anyway.
  std::ignore = core::deleteRoundDraft(files, state.currentRound);

  if (printerReady(printer)) offerRoundPrintout(console, state, printer);
  showStandings(console, state, printer);
  // The reports are built again from the data files at the next save; the disk-error prompt
  // has told of a failure.
  std::ignore = reports::writeReports(state, files);
  closeNotice(console);
  return true;
}

}  // namespace palvio::standings
