// Which records of a round carry the scores the director types: every game of an individual
// round; in a team round the board records after the team matches, which carry none. And
// whether a round read from its file has them.
#pragma once

#include "core/tournament_state.h"

namespace palvio::standings {

// Record indices first .. end - 1 of `pairings`.
struct GameRange {
  int first = 0;
  int end = 0;
};

// Individual: 0 .. entrantCount/2 - 1. Team: the three boards of each of the entrantCount/2
// matches, entrantCount/2 .. 4 * (entrantCount/2) - 1. Always within `pairings`.
GameRange scoredGames(const core::TournamentState& state);

// Whether the round whose records `pairings` holds, recordsRead of them read from its file, has
// its results. Its first scored game stands for the whole round, since result entry never
// stores a round with some results missing; a file too short to hold that record has none.
bool resultsEntered(const core::TournamentState& state, int recordsRead);

}  // namespace palvio::standings
