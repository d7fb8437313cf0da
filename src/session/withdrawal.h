// "Ritiro Giocatori" as a command: the withdrawal screen picks the player, and the command
// saves the withdrawal list, then gives it to the tournament.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::session {

// The screen, with recordWithdrawal as what confirming a player does.
void withdrawEntrant(console::Console& console, core::TournamentState& state,
                     platform::DataDir& files);

// Appends the withdrawal of `entrant` from the next round (and the BYE's, when the list does
// not hold it), saves Palvio2.Dat and only then changes the tournament: its withdrawals, the
// ranking with the withdrawn players at its end, and both reports. False, changing nothing,
// when the list has no room or the file could not be saved.
bool recordWithdrawal(core::TournamentState& state, platform::DataDir& files, int entrant);

}  // namespace palvio::session
