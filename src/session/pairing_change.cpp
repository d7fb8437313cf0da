/*
 * Links the screen for hand changes to storage: the screen hands its table to a callback, which
 * saves the round file first and refreshes the published site only once that save has succeeded.
 */
#include "session/pairing_change.h"

#include <string>
#include <tuple>

#include "core/data_files.h"
#include "core/round_draft.h"
#include "core/round_file.h"
#include "screens/pairing/pairing_change.h"
#include "session/site_refresh.h"
#include "session/tournament_update.h"

namespace palvio::session {

void changePairings(console::Console& console, core::TournamentState& state,
                    platform::DataDir& files, PublishedSite& published) {
  screens::changePairings(console, state, [&](const pairing::PairingTable& pairings) {
    // False goes back to the screen before the site is touched, so the pages never show a round
    // that was not saved.
    if (!saveChangedRound(state, files, pairings)) return false;
    refreshPublishedSite(console, files, state, published);
    return true;
  });
}

bool saveChangedRound(core::TournamentState& state, platform::DataDir& files,
                      const pairing::PairingTable& pairings) {
  const int round = state.currentRound;
  const std::string bytes = core::roundFileBytes(state, pairings, state.roundRobinMode);
  // The state is still unchanged here, so a failed save needs no undoing.
  if (!files.replaceFile(core::roundFileName(round), bytes)) return false;
  state.pairings = pairings;
  takeStoredRound(state, round, bytes);
  // Scores typed for the games as they were would not fit the new ones.
  std::ignore = core::deleteRoundDraft(files, round);
  return true;
}

}  // namespace palvio::session
