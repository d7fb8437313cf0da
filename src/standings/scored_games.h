// Which records of a round carry the scores the director types: every game of an individual
// round; in a team round the board records after the team matches, which carry none.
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
GameRange scoredGames(const core::Tournament& state);

}  // namespace palvio::standings
