// The three board games a pair of teams stands for, as the round file stores them after the
// team matches: board 1 and board 3 with the first team's player as black, board 2 with the
// second team's.
#pragma once

#include <array>

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::pairing {

// Boards 1 to 3 of team `black` against team `white`, as roster slots (team t's board b
// player is slot 4t + b), with ".." scores.
std::array<core::PairingRecord, 3> teamBoardRecords(int black, int white);

// A round's records as the tournament holds them.
using PairingTable = decltype(core::TournamentState::pairings);

// For each of the teams/2 team matches j in `pairings`, writes its board records at
// teams/2 + 3j .. + 2. Does nothing when the records would not fit the table.
void fillTeamBoardRecords(PairingTable& pairings, int teams);

}  // namespace palvio::pairing
