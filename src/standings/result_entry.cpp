#include "standings/result_entry.h"

#include <tuple>

#include "core/round_draft.h"
#include "standings/bye_games.h"
#include "standings/result_editor.h"
#include "standings/result_saving.h"

namespace palvio::standings {

bool enterResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                  platform::PrinterPort& printer) {
  if (state.currentRound < 1) return false;
  core::takeRoundDraft(state, files);
  fillByeGames(state);
  // A failed draft is told by the disk-error prompt; the digits stay in `pairings` all the same.
  const KeepTyped keepDraft = [&] { std::ignore = core::writeRoundDraft(state, files); };
  return editScores(console, state, keepDraft) == EditOutcome::kConfirmed &&
         saveResults(console, state, files, printer);
}

}  // namespace palvio::standings
