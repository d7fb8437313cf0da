// "Incontri Vietati": the pairs of entrants who must not meet and the groups (every entrant
// with one database tag), listed, added and taken away. Reached from the pairing list with
// "V". Every change goes to the `save` the command gives, which stores the new value and
// gives it to the tournament; the list then shows the tournament's.
#pragma once

#include <functional>

#include "console/console.h"
#include "core/forbidden_pairs.h"
#include "core/tournament_state.h"

namespace palvio::screens {

inline constexpr int kForbiddenRows = 16;

using SaveForbidden = std::function<bool(const core::ForbiddenPairs&)>;

// Window columns 2-78, rows 3-24, blue. Row 1 says so when a round robin's table pairs the
// tournament and it has forbidden pairs; lines on rows 3 .. 18, the cursor line on green:
// "name  -  name" for a pair, "Gruppo XXXX" for a group. INS picks two entrants in
// "Scelta Giocatore" and forbids their pair; G picks one and forbids its tag's group; DEL
// takes the cursor line away; Up and Down move; ESC leaves.
void editForbiddenPairs(console::Console& console, const core::TournamentState& state,
                        const SaveForbidden& save);

}  // namespace palvio::screens
