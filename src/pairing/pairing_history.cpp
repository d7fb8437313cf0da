/*
 * Turns the stored round files into lists of games indexed by round. readPairingHistory collects
 * the raw contents in round order and parsePairingHistory decodes them, so the decoding can be run
 * on strings alone, without a data directory.
 */
#include "pairing/pairing_history.h"

#include <algorithm>

#include "core/data_files.h"
#include "core/round_file.h"

namespace palvio::pairing {

PairingHistory parsePairingHistory(std::span<const std::optional<std::string>> roundFiles,
                                   int entrantCount) {
  PairingHistory history;
  history.rounds.resize(roundFiles.size());
  // Only the first n/2 records count: in a team round the board records follow them.
  const int gamesPerRound = std::max(entrantCount, 0) / 2;
  for (std::size_t r = 0; r < roundFiles.size(); ++r) {
    // The empty entry stays in place, so later rounds keep their index r - 1.
    if (!roundFiles[r]) continue;
    auto contents = core::parseRoundFile(*roundFiles[r], gamesPerRound, 0);
    auto& games = history.rounds[r];
    games.reserve(contents.records.size());
    for (const auto& record : contents.records) games.push_back({record.black, record.white});
  }
  return history;
}

PairingHistory readPairingHistory(const core::TournamentState& state, platform::DataDir& files,
                                  int round) {
  const platform::DataDir::NameListing listing(files);
  // Round 1 or lower gives 0 and so an empty history; round 5 reads rounds 1 to 4.
  const int lastEarlierRound = std::clamp(round - 1, 0, core::kMaxRounds);
  std::vector<std::optional<std::string>> roundFiles;
  roundFiles.reserve(static_cast<std::size_t>(lastEarlierRound));
  for (int round = 1; round <= lastEarlierRound; ++round)
    roundFiles.push_back(core::readRoundFile(files, round));
  return parsePairingHistory(roundFiles, state.entrantCount);
}

}  // namespace palvio::pairing
