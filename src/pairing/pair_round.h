// The pairing of the next round as the pairing command asks for it: from the Berger table in
// a round-robin event whose field has one, else by the Swiss engine.
#pragma once

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"
#include "platform/files.h"

namespace palvio::pairing {

enum class RoundOutcome {
  kPaired,
  kPairedNewLeg,    // a round-robin leg began: currentCycle, cycleStarts, roundRobinMode changed
  kImpossible,      // the Swiss engine found no pairing without a rematch
  kCycleTableFull,  // a round-robin leg is complete and no cycle is left for the next one
};

// Pairs round currentRound into pairings[0 .. n/2 - 1] (black and white only).
RoundOutcome pairRound(core::TournamentState& state, const PairingHistory& history);
// The same, reading the round files only when the Swiss engine needs them.
RoundOutcome pairRound(core::TournamentState& state, platform::DataDir& files);

}  // namespace palvio::pairing
