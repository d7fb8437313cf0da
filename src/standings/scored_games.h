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

// Of the round shown, n being the entrants it is played by (core::roundEntrantCount).
// Individual: 0 .. n/2 - 1. Team: the three boards of each of the n/2 matches,
// n/2 .. 4 * (n/2) - 1. Always within `pairings`.
GameRange scoredGames(const core::TournamentState& state);

}  // namespace palvio::standings
