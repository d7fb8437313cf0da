// The standings computation: points, disc balance and tie-breaks rebuilt from the round files,
// and the ranking. Pure computation on the tournament state and the files; no screen, and
// nothing is written.
#pragma once

#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::standings {

// Rebuilds `standings` for currentRound and ranks them. The current round's games and scores
// come from `pairings`; the points of the earlier rounds from the RoundScore blocks of their
// files and their opponents from their records, each file read once. Missing files are
// skipped; records naming an entrant outside the field are left out. Totals that pass the
// 16-bit fields stop at their ends. Returns the current round's RoundScore block, one per
// entrant, which result entry stores after the round's records (core::roundFileBytes).
std::vector<core::RoundScore> computeStandings(core::TournamentState& state,
                                               platform::DataDir& files);

// `ranking` := `standings` sorted by points, (Sonneborn-Berger in round robins), Buchholz,
// lowest opponent, disc balance, stable; then every entrant withdrawn by the round after
// currentRound moved to the end, the latest withdrawal first, so the earliest (the BYE) is
// last.
void rankStandings(core::TournamentState& state);

}  // namespace palvio::standings
