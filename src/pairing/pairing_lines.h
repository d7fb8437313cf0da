// The games of the round just paired as its list and its printout show them, in pair order:
// one line per game, or in a team event three lines per pair of teams, boards 1 to 3 as the
// board table gives them (the second team's player first on board 2). Each line names the
// two players by roster slot, the one playing black first.
#pragma once

#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"

namespace palvio::pairing {

// 1 in an individual event, 3 in a team event.
int linesPerPair(const core::TournamentState& state);

// The pairs of the round (of teams, in a team event): entrantCount / 2 as far as the
// pairing table holds them.
int pairCount(const core::TournamentState& state);

// pairCount() x linesPerPair() lines, from the pairs in `pairings`.
std::vector<Pair> pairingLines(const core::TournamentState& state);

}  // namespace palvio::pairing
