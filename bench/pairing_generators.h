// The fields the pairing benchmarks pair: a Swiss tournament played with random results, and
// fields of two odd groups that have met across, which the pass in ranking order cannot
// pair and which only the search can pair or declare impossible.
#pragma once

#include "pairing/history_from_files.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"

namespace palvio::bench {

struct PairingCase {
  std::unique_ptr<core::TournamentState> state;        // currentRound is the round to pair
  std::vector<std::optional<std::string>> roundFiles;  // rounds 1 .. currentRound - 1

  pairing::PairingHistory history() const {
    return testing::historyFromRoundFiles(roundFiles, state->entrantCount);
  }
};

// `rounds` rounds paired by the engine and given random results; the next round is to pair.
PairingCase playedSwissTournament(int entrants, int rounds, std::uint32_t seed);

// Two odd groups of entrants (numbered at random) that have met across in complete rounds,
// all of them but two cross pairs when `joined`, every one otherwise; random points and
// ranking. Joined, every pairing must use one of the two cross pairs; not joined, there is no
// pairing. entrants must be a multiple of 4.
PairingCase twoGroupsMetAcross(int entrants, bool joined, std::uint32_t seed);

// Two groups of the same odd size that have met across in complete rounds except the one
// pair `across` (first group's member first), whose two sat out the round they would have
// met in; ranking in entrant order.
PairingCase twoGroupsWithOnePairAcross(const std::vector<int>& first,
                                       const std::vector<int>& second, pairing::Pair across);

}  // namespace palvio::bench
