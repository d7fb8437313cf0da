#include "standings/result_entry.h"

#include "standings/result_editor.h"
#include "standings/result_saving.h"

namespace palvio::standings {

bool enterResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                  platform::PrinterPort& printer) {
  if (state.currentRound < 1) return false;
  return editScores(console, state) == EditOutcome::kConfirmed &&
         saveResults(console, state, files, printer);
}

}  // namespace palvio::standings
