#include "pairing/pair_round.h"

#include "pairing/round_robin.h"
#include "pairing/swiss.h"

namespace palvio::pairing {

namespace {

RoundOutcome fromRoundRobin(RoundRobinOutcome outcome) {
  switch (outcome) {
    case RoundRobinOutcome::kPaired:
      return RoundOutcome::kPaired;
    case RoundRobinOutcome::kPairedNewLeg:
      return RoundOutcome::kPairedNewLeg;
    case RoundRobinOutcome::kCycleTableFull:
      return RoundOutcome::kCycleTableFull;
    case RoundRobinOutcome::kNoTable:
      break;
  }
  return RoundOutcome::kImpossible;  // not reached: usesBergerTable checked the table
}

RoundOutcome fromSwiss(SwissOutcome outcome) {
  return outcome == SwissOutcome::kPaired ? RoundOutcome::kPaired : RoundOutcome::kImpossible;
}

}  // namespace

RoundOutcome pairRound(core::TournamentState& state, const PairingHistory& history) {
  if (usesBergerTable(state)) return fromRoundRobin(pairRoundRobinRound(state));
  return fromSwiss(pairSwissRound(state, history));
}

RoundOutcome pairRound(core::TournamentState& state, platform::DataDir& files) {
  if (usesBergerTable(state)) return fromRoundRobin(pairRoundRobinRound(state));
  return fromSwiss(pairSwissRound(state, files));
}

}  // namespace palvio::pairing
