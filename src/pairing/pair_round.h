// The pairing of the next round as the pairing command asks for it: from the Berger table in
// a round-robin event whose field has one, else by the Swiss engine. The pairing is returned
// as a value; the tables it changes are built from it apart from the state, which takes them
// only once they are stored.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"
#include "pairing/round_robin.h"
#include "pairing/swiss_field.h"
#include "pairing/team_boards.h"

namespace palvio::pairing {

enum class RoundOutcome {
  kPaired,
  kPairedNewLeg,  // a round-robin leg began with the round
  kImpossible,    // the Swiss engine found no pairing without a rematch
  // No pairing respects the forbidden pairs even in a new cycle, where no earlier game counts:
  // a new cycle could not help.
  kImpossibleForbidden,
  kCycleTableFull,  // a round-robin leg is complete and no cycle is left for the next one
};

struct RoundPairing {
  RoundOutcome outcome = RoundOutcome::kImpossible;
  std::vector<Pair> pairs;       // when paired: n/2 pairs (of teams in a team event), black first
  std::optional<NewLeg> newLeg;  // with kPairedNewLeg
};

// Pairs round basis.round of the tournament.
RoundPairing pairRound(const core::TournamentState& state, const RoundBasis& basis,
                       const PairingHistory& history);
// The same with the history of the tournament's rounds, taken only when the Swiss engine
// needs it.
RoundPairing pairRound(const core::TournamentState& state, const RoundBasis& basis);

using CycleTable = decltype(core::TournamentState::cycleStarts);

// The tables of the tournament a paired round changes.
struct RoundTables {
  std::int16_t currentCycle = 1;
  CycleTable cycleStarts{};
  core::RoundRobinMode roundRobinMode = core::RoundRobinMode::kSwiss;
  PairingTable pairings{};
};

// The state's tables with the round's pairs in pairings[0 .. n/2 - 1] (black and white only,
// the rest as they were) and the new leg, if one began, opened at `round`.
RoundTables tablesWithRound(const core::TournamentState& state, int round,
                            const RoundPairing& paired);
void assignTables(core::TournamentState& state, const RoundTables& tables);

}  // namespace palvio::pairing
