// The command behind "Incontri Vietati": the screen lists and edits the forbidden pairs; each
// change is stored in Palvio4.Dat and only then given to the tournament.
#pragma once

#include "console/console.h"
#include "core/forbidden_pairs.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::session {

void editForbiddenPairs(console::Console& console, core::TournamentState& state,
                        platform::DataDir& files);

// Stores `forbidden` as Palvio4.Dat, then gives it to the tournament. False when the save
// failed: the tournament keeps the pairs it had.
[[nodiscard]] bool saveForbiddenPairs(core::TournamentState& state, platform::DataDir& files,
                                      const core::ForbiddenPairs& forbidden);

}  // namespace palvio::session
