// The scores of one round from its records: game points, disc balance and the opponent's
// points of every entrant. The building block of the standings
// computation and of the RoundScore block stored after a round's records.
#pragma once

#include <array>
#include <vector>

#include "core/game_result.h"
#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::standings {

// A round's records as `pairings` holds them: the games, or the team matches and their boards.
using RoundRecords = std::array<core::PairingRecord, core::kPairingSlots>;

// True when `entrant`, as a round file names it, is one of the entrantCount of the field.
bool inField(int entrant, int entrantCount);

// One RoundScore per entrant (teams in team mode) for round `round`, whose records are
// `records`. Individual: 2, 1 or 0 by the disc difference; an entrant withdrawn by the round
// scores 0 and 0, one not withdrawn without a game 1 and 0. Team: the three boards decide the
// match (2 per board won, less 2 per board lost), the disc balance is the boards' sum, a team
// without a match scores 0 and 0. Records naming an entrant outside the field are left out.
std::vector<core::RoundScore> scoreRound(const core::Tournament& tournament, int round,
                                         const RoundRecords& records);

}  // namespace palvio::standings
