// Leaving the entrant list: the field made even with a BYE at its end and the withdrawal list
// rebuilt around that BYE (session/entrants.h saves them).
//
// A BYE belongs only at the end of an odd field. Whatever the director did to the list before
// the first round was paired (rows added after the BYE, a player deleted), every BYE is taken
// out first, wherever it stands; then an odd field gets one BYE at its end again. So the field
// never carries a BYE in the middle, and never stays odd with its BYE. Once round files exist
// the list is fixed (they name entrants by their place in it) and nobody moves.
#pragma once

#include "core/tournament_state.h"

namespace palvio::registration {

// Works on roster slots 0 .. slotCount - 1 (4 per team in team mode, slotCount a multiple of
// 4). Takes out every BYE entrant with its slots, blanking the slots freed at the end; then,
// when the number of entrants is odd and the roster file can hold one more, appends a BYE (a
// BYE team of four BYE slots). Returns the new slot count.
int completeField(core::TournamentState& state, int slotCount);

// The withdrawal list and byeMode for a field of `entrants` (players or teams): every BYE
// entrant withdrawn from round 0, first; then, when `keepLaterWithdrawals` (the round files
// stay), the entries of the old list withdrawn from round 1 on that name another entrant of
// the field, in their order. byeMode is 1 (3 in team mode) when there is a BYE, else 0.
void rebuildWithdrawals(core::TournamentState& state, int entrants, bool keepLaterWithdrawals);

}  // namespace palvio::registration
