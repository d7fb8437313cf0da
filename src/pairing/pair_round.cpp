/*
 * Chooses between the Berger table and the Swiss engine and brings both results into one
 * RoundPairing. The state is read but not changed while pairing: tablesWithRound builds the new
 * tables as a separate value, and assignTables later copies them into the state. Pairs and a new
 * leg travel in the RoundPairing between these steps.
 */
#include "pairing/pair_round.h"

#include <algorithm>

#include "pairing/first_round_halves.h"
#include "pairing/swiss.h"

namespace palvio::pairing {

namespace {

RoundPairing fromRoundRobin(RoundRobinRound paired) {
  switch (paired.outcome) {
    case RoundRobinOutcome::kPaired:
      return {RoundOutcome::kPaired, std::move(paired.pairs), {}};
    case RoundRobinOutcome::kPairedNewLeg:
      return {RoundOutcome::kPairedNewLeg, std::move(paired.pairs), paired.newLeg};
    case RoundRobinOutcome::kCycleTableFull:
      return {RoundOutcome::kCycleTableFull, {}, {}};
    case RoundRobinOutcome::kNoTable:
      break;
  }
  return {};  // not reached: usesBergerTable checked the table
}

// Only the forbidden pairs stand in the way when the round cannot be paired in a new cycle
// with them and could be without them.
bool forbiddenPairsAloneBar(const SwissField& field, const core::TournamentState& state) {
  // Two trials in a new cycle decide: the first keeps the barred pairs, the second clears them.
  // Only failure and then success puts the blame on them; if the first trial succeeds, a new cycle
  // would help and the outcome stays kImpossible.
  if (state.forbidden.empty()) return false;
  SwissField fresh = withNewCycle(field, state);
  if (pairSwissRound(fresh)) return false;
  std::ranges::fill(fresh.barred, 0);
  return pairSwissRound(fresh).has_value();
}

RoundPairing pairSwiss(const core::TournamentState& state, const RoundBasis& basis,
                       const PairingHistory& history) {
  const SwissField field = makeSwissField(state, history, basis);
  std::optional<PairingSlots> slots =
      basis.byHalves ? pairFirstRoundByHalves(field) : pairSwissRound(field);
  if (slots) return {RoundOutcome::kPaired, std::move(*slots), {}};
  if (forbiddenPairsAloneBar(field, state)) return {RoundOutcome::kImpossibleForbidden, {}, {}};
  // An empty RoundPairing carries kImpossible, its default outcome.
  return {};
}

}  // namespace

RoundPairing pairRound(const core::TournamentState& state, const RoundBasis& basis,
                       const PairingHistory& history) {
  if (usesBergerTable(state)) return fromRoundRobin(pairRoundRobinRound(state, basis.round));
  return pairSwiss(state, basis, history);
}

RoundPairing pairRound(const core::TournamentState& state, const RoundBasis& basis) {
  // The table is tested here as well as in the other overload so that a Berger round never builds
  // the history.
  if (usesBergerTable(state)) return fromRoundRobin(pairRoundRobinRound(state, basis.round));
  return pairRound(state, basis, pairingHistory(state, basis.round));
}

RoundTables tablesWithRound(const core::TournamentState& state, int round,
                            const RoundPairing& paired) {
  RoundTables tables{state.currentCycle, state.cycleStarts, state.roundRobinMode, state.pairings};
  // Bounds the copy by both sizes: 4 pairs fill pairings[0] to pairings[3], and an outcome without
  // pairs leaves the records as they were.
  const std::size_t pairs = std::min(paired.pairs.size(), tables.pairings.size());
  for (std::size_t k = 0; k < pairs; ++k) {
    tables.pairings[k].black = static_cast<std::int16_t>(paired.pairs[k].black);
    tables.pairings[k].white = static_cast<std::int16_t>(paired.pairs[k].white);
  }
  // A leg opening cycle 2 at round 8 sets cycleStarts[2] to 8 and cycleStarts[0] to 2, since word
  // 0 names the latest cycle.
  if (paired.newLeg) {
    const auto cycle = static_cast<std::int16_t>(paired.newLeg->cycle);
    tables.currentCycle = cycle;
    tables.cycleStarts[static_cast<std::size_t>(cycle)] = static_cast<std::int16_t>(round);
    tables.cycleStarts[0] = cycle;
    tables.roundRobinMode = paired.newLeg->roundRobinMode;
  }
  return tables;
}

void assignTables(core::TournamentState& state, const RoundTables& tables) {
  state.currentCycle = tables.currentCycle;
  state.cycleStarts = tables.cycleStarts;
  state.roundRobinMode = tables.roundRobinMode;
  state.pairings = tables.pairings;
}

}  // namespace palvio::pairing
