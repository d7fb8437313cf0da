// What the program does with a tournament directory as it finds it, short of drawing screens:
// loading, both reports, pairing the next round, stepping back to round 0 and forward again to
// the last round. Run on damaged directories by the tests and by the fuzz targets, it says
// what went out of range first.
#pragma once

#include "fixtures/tournament_value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/tournament_state.h"
#include "pairing/pair_round.h"
#include "platform/files.h"
#include "reliability/state_checks.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"
#include "session/load_tournament.h"

namespace palvio::reliability {

// The mode flags of the command line; the last round file overrides them.
struct StartMode {
  core::TeamMode teamMode = core::TeamMode::kIndividual;
  core::RoundRobinMode roundRobinMode = core::RoundRobinMode::kSwiss;
};

// "Accoppiamenti" as the menu offers it: once the round shown is complete, or before the first
// round once the director has been through the entry screen.
inline std::string nextRoundFault(const core::TournamentState& loaded, platform::DataDir& files) {
  const bool offered = loaded.resultsComplete != 0 || loaded.lastRound == 0;
  if (!offered || loaded.currentRound >= core::kMaxRounds) return {};
  auto state = std::make_unique<core::TournamentState>(loaded);
  ++state->currentRound;
  const pairing::RoundPairing paired =
      pairing::pairRound(testing::roundsRead(*state, files), pairing::currentRoundOf(*state));
  if (paired.outcome != pairing::RoundOutcome::kPaired &&
      paired.outcome != pairing::RoundOutcome::kPairedNewLeg)
    return {};
  pairing::assignTables(*state, pairing::tablesWithRound(*state, state->currentRound, paired));
  const std::string fault = pairedRoundFault(*state);
  return fault.empty() ? fault
                       : "pairing round " + std::to_string(state->currentRound) + ": " + fault;
}

// Called with the state just loaded; returns a fault, or an empty string.
using LoadedCheck = std::function<std::string(const core::TournamentState&)>;

// The first fault found, or an empty string. `afterLoading` adds the checks of a test that
// knows what the damaged files must load as.
inline std::string probeTournament(platform::DataDir& files, StartMode mode = {},
                                   const LoadedCheck& afterLoading = {}) {
  auto state = std::make_unique<core::TournamentState>();
  state->teamMode = mode.teamMode;
  state->roundRobinMode = mode.roundRobinMode;
  session::loadTournament(*state, files);
  std::string loaded = stateFault(*state);
  if (loaded.empty() && afterLoading) loaded = afterLoading(*state);
  if (!loaded.empty()) return "after loading: " + loaded;
  reports::buildRatingReport(testing::roundsRead(*state, files));
  reports::buildResultsReport(testing::roundsRead(*state, files));
  if (std::string fault = nextRoundFault(*state, files); !fault.empty()) return fault;

  const int lastRound = state->lastRound;
  auto stepped = [&](const char* way) {
    std::string fault = stateFault(*state);
    return fault.empty() ? fault
                         : std::string(way) + " to round " + std::to_string(state->currentRound) +
                               ": " + fault;
  };
  while (state->currentRound > 0) {
    session::stepToPreviousRound(*state);
    if (std::string fault = stepped("back"); !fault.empty()) return fault;
  }
  while (state->currentRound < lastRound) {
    session::stepToNextRound(*state);
    if (std::string fault = stepped("forward"); !fault.empty()) return fault;
  }
  return {};
}

}  // namespace palvio::reliability
