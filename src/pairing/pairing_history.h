// The games of the earlier rounds as the pairing engine sees them: the first n/2 records of
// each round file (the team matches in a team event), read once per pairing run.
//
// Entrant numbers are kept exactly as the files hold them, unchecked; whoever uses them as
// indices checks them first. A round whose file is missing, or shorter than its header,
// contributes no games; a short file contributes the whole records it holds.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/tournament_state.h"
#include "platform/files.h"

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

// roundFiles[r - 1] is the content of round r's file, nullopt when it could not be opened.
PairingHistory parsePairingHistory(std::span<const std::optional<std::string>> roundFiles,
                                   int entrantCount);

// Reads the round files of the rounds before `round` (at most 999) through `files`.
PairingHistory readPairingHistory(const core::TournamentState& state, platform::DataDir& files,
                                  int round);

}  // namespace palvio::pairing
