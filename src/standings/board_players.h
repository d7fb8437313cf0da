// The board games of a team round: which players of the two teams of a match meet on each
// of its three boards.
#pragma once

#include "core/tournament_state.h"

namespace palvio::standings {

// Sets the players of the board records of every team match in `pairings` from its teams A
// (black) and B (white): board 1 slot 4A+1 against 4B+1, board 2 slot 4B+2 against 4A+2 (the
// colours reversed), board 3 slot 4A+3 against 4B+3. The disc fields are left as they are. A
// team number outside the field gives its players the slot number -1, which names nobody.
void rebuildBoardPlayers(core::TournamentState& state);

}  // namespace palvio::standings
