// The entry screen of menu item 0 ("Inserimento Giocatori" / "Inserimento Squadre"): the
// tournament name first, then the list of entrants with the name look-up beside it.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "screens/registration/entrant_list.h"
#include "screens/registration/lookup_window.h"

namespace palvio::screens {

// Run from the main menu while currentRound is 0, or between rounds (late entries in a Swiss,
// registration/late_entries.h; corrections of names in a round robin). ESC in the name field leaves
// with nothing changed or written. ENTER there goes on to the list, and ESC in the list leaves it
// with the field saved by `saves` (entrant_list.h), entrantCount then set from the saved slots.
// Closes every window it opened and hides the cursor before it returns.
void entryScreen(console::Console& console, core::TournamentState& state, LookupState& lookup,
                 const EntrantSaves& saves);

// Asked on leaving a list that took late entrants: whether each round they missed scores a
// draw's point. Only S says so; N and ESC leave them none.
bool askLateEntrantsDrawPoints(console::Console& console);

}  // namespace palvio::screens
