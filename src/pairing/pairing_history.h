// The games of the earlier rounds as the pairing engine sees them: the first n/2 records of
// each round on file (the team matches in a team event).
//
// Entrant numbers are kept exactly as the files hold them, unchecked; whoever uses them as
// indices checks them first. A round that could not be read, or whose file is shorter than
// its header, contributes no games; a short file contributes the whole records it holds.
#pragma once

#include <vector>

#include "core/tournament_state.h"

namespace palvio::pairing {

// One game of a round: black is named first. Numbers as read, not checked.
struct Pair {
  int black = 0;
  int white = 0;
  bool operator==(const Pair&) const = default;
};

struct PairingHistory {
  // rounds[r - 1] holds the games of round r.
  std::vector<std::vector<Pair>> rounds;
};

// The games of the tournament's rounds before `round` (at most 999).
PairingHistory pairingHistory(const core::Tournament& tournament, int round);

}  // namespace palvio::pairing
