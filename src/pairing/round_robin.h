// Round-robin events ("accoppiamenti all'italiana"): the Berger tables for 4 to 14 entrants
// and the pairing of a round from them. One pass through a table is a leg; each new leg is a
// new pairing cycle and plays the table with every colour reversed. Pure computation on the
// tournament state: when a new leg starts, the caller saves the cycle table.
#pragma once

#include <cstdint>
#include <span>

#include "core/tournament_state.h"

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
  kPairedNewLeg,    // currentCycle, cycleStarts and roundRobinMode changed: save the table
  kCycleTableFull,  // the leg is complete and cycle 49 is reached (or currentCycle is no
                    // cycle number at all): no next leg can be recorded
  kNoTable,         // entrantCount has no Berger table
};

// Pairs round currentRound into pairings[0 .. n/2 - 1] (black and white only). When the
// current leg is complete it first opens the next cycle at this round and flips
// roundRobinMode between 1 and 2. On kCycleTableFull and kNoTable nothing changes.
RoundRobinOutcome pairRoundRobinRound(core::TournamentState& state);

}  // namespace palvio::pairing
