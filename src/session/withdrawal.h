// "Ritiro Giocatori" as a command: the withdrawal screen picks the player, and the command
// saves the withdrawal list, then gives it to the tournament.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::session {

// The screen, with recordWithdrawal and recordReturn as what confirming a player does.
void withdrawEntrant(console::Console& console, core::TournamentState& state,
                     platform::DataDir& files);

// Appends the withdrawal of `entrant` from the next round, or from the round shown while its
// results are not confirmed (and the BYE's, when the list does not hold it), saves Palvio2.Dat
// and only then changes the tournament: its withdrawals, the ranking with the withdrawn
// players at its end, and both reports. From a round already paired the entrant's game there
// becomes unplayed, won by the opponent: the round's draft Bozza.NNN holds it, saved before
// Palvio2.Dat, the commit point. False, changing nothing, when the list has no room or the
// files could not be saved.
bool recordWithdrawal(core::TournamentState& state, platform::DataDir& files, int entrant);

// Marks `entrant` absent from the next round, with a draw's point or none: saves Palvio5.Dat
// and then Palvio2.Dat, the commit point, then changes the tournament as a withdrawal does.
// False, changing nothing, when it may not be absent, the list has no room or the save failed.
bool recordAbsence(core::TournamentState& state, platform::DataDir& files, int entrant,
                   bool drawPoints);

// Ends the withdrawal of `entrant` with the round after the one shown: saves Palvio5.Dat, then
// gives the list to the tournament, ranks the entrant with the others and keeps the reports
// true. False, changing nothing, when it is not withdrawn from that round or the save failed.
bool recordReturn(core::TournamentState& state, platform::DataDir& files, int entrant);

}  // namespace palvio::session
