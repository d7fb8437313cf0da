// Result entry of a team tournament: the director scores the three board games of every team
// match; the match results follow from the boards in the standings computation.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace palvio::standings {

// Sets the players of the board records of every team match in `pairings` from its teams A
// (black) and B (white): board 1 slot 4A+1 against 4B+1, board 2 slot 4B+2 against 4A+2 (the
// colours reversed), board 3 slot 4A+3 against 4B+3. The disc fields are left as they are. A
// team number outside the field gives its players the slot number -1, which names nobody.
void rebuildBoardPlayers(core::TournamentState& state);

// rebuildBoardPlayers, then result entry on the board records exactly as enterResults; the
// round file keeps the team-match records ahead of the boards.
bool enterTeamResults(console::Console& console, core::TournamentState& state,
                      platform::DataDir& files, platform::PrinterPort& printer);

}  // namespace palvio::standings
