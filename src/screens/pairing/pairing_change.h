// Changing the round just paired by hand, from the pairing list: two entrants exchange their
// places (the two of one game swap colours). A change that plays a game of the current cycle
// again, pairs a forbidden pair or puts a withdrawn entrant against one who plays is made
// only once the director confirms it, each reason asked in turn.
#pragma once

#include <functional>

#include "console/console.h"
#include "core/tournament_state.h"
#include "pairing/team_boards.h"

namespace palvio::screens {

// Stores the round with the changed records and gives them to the tournament; false when the
// save did not stand (the disk-error prompt has said so) and nothing changed.
using SaveChangedRound = std::function<bool(const pairing::PairingTable&)>;

// "Giocatore da Spostare" ("Squadra da Spostare") and "Scambiare con" pick the two entrants
// (entrant_chooser.h); ESC in either changes nothing, and so does the same entrant twice
// ("Giocatore ripetuto !!"). Each warning of the change asks in "ATTENZIONE" (columns 14-67,
// rows 10-15): the reason, the game, "Confermare il cambio ? (S/N)"; N or ESC changes nothing.
// Then `save` stores the change.
void changePairings(console::Console& console, const core::TournamentState& state,
                    const SaveChangedRound& save);

}  // namespace palvio::screens
