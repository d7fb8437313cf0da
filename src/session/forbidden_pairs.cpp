/*
 * Joins the forbidden-pairs screen to the file and the tournament: every set the screen hands over
 * is written first and copied into the state only if that succeeds.
 */
#include "session/forbidden_pairs.h"

#include "screens/pairing/forbidden_screen.h"

namespace palvio::session {

void editForbiddenPairs(console::Console& console, core::TournamentState& state,
                        platform::DataDir& files) {
  // The lambda borrows `state` and `files`; its result tells the screen whether the save
  // succeeded.
  screens::editForbiddenPairs(console, state, [&](const core::ForbiddenPairs& forbidden) {
    return saveForbiddenPairs(state, files, forbidden);
  });
}

bool saveForbiddenPairs(core::TournamentState& state, platform::DataDir& files,
                        const core::ForbiddenPairs& forbidden) {
  if (!files.replaceFile(core::kForbiddenPairsFile, core::forbiddenPairsBytes(forbidden)))
    return false;
  state.forbidden = forbidden;
  return true;
}

}  // namespace palvio::session
