// The standings computation: points, disc balance and tie-breaks rebuilt from the round files,
// and the ranking. Pure computation on the tournament state and the files; no screen.
#pragma once

#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::standings {

// Rebuilds `standings` for currentRound from the round files (the current round's games from
// `pairings`) and ranks them. Returns the current round's RoundScore block, one per entrant,
// which result entry stores after the round's records.
std::vector<core::RoundScore> computeStandings(core::TournamentState& state,
                                               platform::DataDir& files);

// `ranking` := `standings` sorted by points, (Sonneborn-Berger in round robins), Buchholz,
// lowest opponent, disc balance, stable; withdrawn entrants moved to the end in reverse order
// of withdrawal.
void rankStandings(core::TournamentState& state);

}  // namespace palvio::standings
