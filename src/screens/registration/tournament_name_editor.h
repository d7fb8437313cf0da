// The one-line editor of the tournament name in the window "Nome Torneo".
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"

namespace palvio::screens {

// Edits the 69 characters of tournamentName in insert mode inside the open "Nome Torneo"
// window (text at column 2, row 1; the cursor may stand just past the last character).
// ENTER keeps the edited name, reprints it in light grey and returns true; ESC returns false
// with tournamentName as it was. Keys the field does not use are ignored.
bool editTournamentName(console::Console& console, core::TournamentState& state);

}  // namespace palvio::screens
