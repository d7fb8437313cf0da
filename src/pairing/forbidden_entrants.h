// The tournament's forbidden pairs and groups as pairs of entrant numbers: the names of the
// stored pairs found in the roster as it stands, and every two entrants of a group.
#pragma once

#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"

namespace palvio::pairing {

// Each forbidden pair of entrants once, the lower number first, in ascending order. A name
// that no entrant holds forbids nothing; entrants are found by their first roster slot (a
// team by its name), the BYE never.
std::vector<Pair> forbiddenEntrantPairs(const core::Tournament& tournament);

}  // namespace palvio::pairing
