// The pairing history of round files given as bytes, as the tournament would hold them.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "fixtures/tournament_value.h"
#include "pairing/pairing_history.h"

namespace palvio::testing {

inline pairing::PairingHistory historyFromRoundFiles(
    std::span<const std::optional<std::string>> roundFiles, int entrantCount) {
  const core::Tournament tournament = tournamentWithRounds(roundFiles, entrantCount);
  return pairing::pairingHistory(tournament, static_cast<int>(roundFiles.size()) + 1);
}

}  // namespace palvio::testing
