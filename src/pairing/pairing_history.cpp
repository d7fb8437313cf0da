#include "pairing/pairing_history.h"

#include <algorithm>

namespace palvio::pairing {

PairingHistory pairingHistory(const core::Tournament& tournament, int round) {
  PairingHistory history;
  const int lastEarlierRound = std::clamp(round - 1, 0, core::kMaxRounds);
  history.rounds.resize(static_cast<std::size_t>(lastEarlierRound));
  for (int r = 1; r <= lastEarlierRound; ++r) {
    const core::RoundOnFile* onFile = tournament.round(r);
    if (onFile == nullptr) continue;
    auto& games = history.rounds[static_cast<std::size_t>(r - 1)];
    // Only the first n/2 records count: in a team round the board records follow them.
    const auto gamesOfRound = static_cast<std::size_t>(onFile->pairCount());
    for (const auto& record : onFile->firstRecords(gamesOfRound))
      games.push_back({record.black, record.white});
  }
  return history;
}

}  // namespace palvio::pairing
