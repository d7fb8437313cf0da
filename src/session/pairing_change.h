// The command behind "C" on the pairing list: the round just paired changed by hand
// (screens/pairing/pairing_change.h), stored as one save of its round file, given to the
// tournament, and the published site brought in line when web/ exists. The reports cover
// confirmed rounds only, so a change to an unconfirmed round leaves them as they are.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "pairing/team_boards.h"
#include "platform/files.h"
#include "session/site_publishing.h"

namespace palvio::session {

void changePairings(console::Console& console, core::TournamentState& state,
                    platform::DataDir& files, PublishedSite& published);

// Round currentRound stored with `pairings` as its records (".." scores, as paired): Turno.NNN
// replaced whole, which is the commit point; then the state's records and the tournament's
// round are the new ones, and a draft of the round is deleted. False when the save failed:
// the file and the state are as they were.
[[nodiscard]] bool saveChangedRound(core::TournamentState& state, platform::DataDir& files,
                                    const pairing::PairingTable& pairings);

}  // namespace palvio::session
