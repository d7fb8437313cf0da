// The standings computation: points, disc balance and tie-breaks rebuilt from the round files,
// and the ranking. Pure computation on the tournament state and the files; no screen, and
// nothing is written.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/round_file.h"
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

// The same with the earlier rounds already read, for a caller that ranks round after round:
// earlierRounds[k - 1] is round k's file as parseEarlierRound gives it, an empty
// RoundFileContents when the file is missing. Rounds past the end of earlierRounds count as
// missing; entries past currentRound - 1 are not looked at. Reads nothing.
std::vector<core::RoundScore> computeStandings(
    core::TournamentState& state, std::span<const core::RoundFileContents> earlierRounds);

// An earlier round's file as the standings take it: the records and RoundScore block of a
// round of the state's entrantCount and teamMode.
core::RoundFileContents parseEarlierRound(const core::TournamentState& state,
                                          std::string_view roundFile);

// `ranking` := `standings` sorted by points, (Sonneborn-Berger in round robins), Buchholz,
// lowest opponent, disc balance, stable; then every entrant withdrawn by the round after
// currentRound moved to the end, the latest withdrawal first, so the earliest (the BYE) is
// last.
void rankStandings(core::TournamentState& state);

}  // namespace palvio::standings
