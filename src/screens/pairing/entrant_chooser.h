// "Scelta Giocatore": the field's entrants listed by number in a window of their own, one of
// them picked with the cursor. The forbidden pairs and the changes to a paired round choose
// their entrants here.
#pragma once

#include <optional>

#include "console/console.h"
#include "core/tournament_state.h"

namespace palvio::screens {

// Window columns 10-70, rows 5-23, titled `title`: "%3d: name" per entrant (a team by its
// name), the cursor line on green, Up and Down moving it. ENTER or INS picks the cursor's
// entrant; ESC picks nothing.
std::optional<int> chooseEntrant(console::Console& console, const core::TournamentState& state,
                                 const char* title);

}  // namespace palvio::screens
