/*
 * Runs result entry for the current round: it readies the pairings, hands them to the score editor
 * and saves only what was confirmed there. Team entry rebuilds the board players first, then takes
 * the same path.
 */
#include "session/result_entry.h"

#include <tuple>

#include "core/round_draft.h"
#include "screens/standings/result_editor.h"
#include "session/result_saving.h"
#include "standings/board_players.h"
#include "standings/bye_games.h"

namespace palvio::session {

bool enterResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                  platform::PrinterPort& printer) {
  if (state.currentRound < 1) return false;
  // The draft is taken before the two fills, so that they work on the digits typed earlier.
  core::takeRoundDraft(state, files);
  standings::fillAbsentGames(state);
  standings::fillByeGames(state);
  // A failed draft is told by the disk-error prompt; the digits stay in `pairings` all the same.
  const screens::KeepTyped keepDraft = [&] { std::ignore = core::writeRoundDraft(state, files); };
  // False covers both an entry left unconfirmed, where saveResults is not called, and a save that
  // failed.
  return screens::editScores(console, state, keepDraft) == screens::EditOutcome::kConfirmed &&
         saveResults(console, state, files, printer);
}

bool enterTeamResults(console::Console& console, core::TournamentState& state,
                      platform::DataDir& files, platform::PrinterPort& printer) {
  standings::rebuildBoardPlayers(state);
  return enterResults(console, state, files, printer);
}

}  // namespace palvio::session
