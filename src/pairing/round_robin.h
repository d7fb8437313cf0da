// Round-robin events ("accoppiamenti all'italiana"): the Berger tables for 4 to 14 entrants
// and the pairing of a round from them. One pass through a table is a leg; each new leg is a
// new pairing cycle and plays the table with every colour reversed. Pure computation on the
// tournament state: when a new leg starts, the caller records it and saves the cycle table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"

namespace palvio::pairing {

// The Berger table for n entrants, n = 4, 6, 8, 10, 12 or 14: n - 1 rows of n/2 pairs, each
// pair two numbers from 1 to n with the one playing black first, row after row, one byte per
// number. Empty for any other n.
std::span<const std::uint8_t> bergerTable(int entrantCount);

// True when the round is paired from a Berger table: a round-robin event whose field (the bye
// entry included) has a table. Any other round-robin field is paired by the Swiss engine.
bool usesBergerTable(const core::TournamentState& state);

enum class RoundRobinOutcome {
  kPaired,
  kPairedNewLeg,    // the round opens the next leg
  kCycleTableFull,  // the leg is complete and cycle 49 is reached (or currentCycle is no
                    // cycle number at all): no next leg can be recorded
  kNoTable,         // entrantCount has no Berger table
};

// A leg of a round-robin event: the pairing cycle it is, opened at its first round, and the
// roundRobinMode it plays with (2: colours reversed).
struct NewLeg {
  int cycle = 0;
  core::RoundRobinMode roundRobinMode = core::RoundRobinMode::kSwiss;
  bool operator==(const NewLeg&) const = default;
};

struct RoundRobinRound {
  RoundRobinOutcome outcome = RoundRobinOutcome::kNoTable;
  std::vector<Pair> pairs;       // when paired: n/2 pairs, black first
  std::optional<NewLeg> newLeg;  // with kPairedNewLeg
};

// Pairs `round` of the tournament. When the current leg is complete the round opens the next
// cycle, with roundRobinMode flipped between 1 and 2. On kCycleTableFull and kNoTable there
// are no pairs.
RoundRobinRound pairRoundRobinRound(const core::TournamentState& state, int round);

}  // namespace palvio::pairing
