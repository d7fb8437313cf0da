// Small builders for the pairing tests: a tournament state before a round, round files as
// the program writes them, and the history parsed back from those bytes.
#pragma once

#include "pairing/history_from_files.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/round_file.h"
#include "core/tournament_state.h"
#include "fixtures/tournament_files.h"
#include "pairing/pairing_history.h"
#include "pairing/swiss.h"

namespace palvio::testing {

using pairing::Pair;
using pairing::PairingHistory;
using Round = std::vector<Pair>;

// n entrants about to be paired in `round`: ranking in entrant order, no points, cycle 1
// from round 1, individual Swiss event.
inline std::unique_ptr<core::TournamentState> makeState(int n, int round) {
  auto state = std::make_unique<core::TournamentState>();
  state->entrantCount = static_cast<std::int16_t>(n);
  state->currentRound = static_cast<std::int16_t>(round);
  state->currentCycle = 1;
  state->cycleStarts[0] = 1;
  state->cycleStarts[1] = 1;
  for (int i = 0; i < core::kStandingsSlots; ++i)
    state->ranking[static_cast<std::size_t>(i)].entrant = static_cast<std::int16_t>(i);
  return state;
}

inline void withdraw(core::TournamentState& state, int entrant, int fromRound) {
  state.withdrawals.entries[static_cast<std::size_t>(state.withdrawals.count)] = {
      static_cast<std::int16_t>(entrant), static_cast<std::int16_t>(fromRound)};
  ++state.withdrawals.count;
}

// A field with the bye entry as its last entrant and first withdrawal.
// The field's last entrant the BYE, as the roster says, not yet in the withdrawal list.
inline void giveBye(core::TournamentState& state, int n) {
  state.byeMode = core::ByeMode::kByePlayer;
  state.roster[static_cast<std::size_t>(n - 1)] = core::byeEntrantName();
}

inline std::unique_ptr<core::TournamentState> makeStateWithBye(int n, int round) {
  auto state = makeState(n, round);
  giveBye(*state, n);
  withdraw(*state, n - 1, 0);
  return state;
}

inline void setRanking(core::TournamentState& state, const std::vector<int>& order) {
  for (std::size_t i = 0; i < order.size(); ++i)
    state.ranking[i].entrant = static_cast<std::int16_t>(order[i]);
}

inline void setPoints(core::TournamentState& state, const std::vector<int>& points) {
  for (std::size_t i = 0; i < points.size(); ++i)
    state.standings[i].points = static_cast<std::int16_t>(points[i]);
}

inline void startCycle(core::TournamentState& state, int firstRound) {
  ++state.currentCycle;
  state.cycleStarts[0] = state.currentCycle;
  state.cycleStarts[static_cast<std::size_t>(state.currentCycle)] =
      static_cast<std::int16_t>(firstRound);
}

inline std::vector<core::PairingRecord> recordsOf(const Round& games) {
  std::vector<core::PairingRecord> records;
  for (const Pair& game : games)
    records.push_back(core::newPairingRecord(static_cast<std::int16_t>(game.black),
                                             static_cast<std::int16_t>(game.white)));
  return records;
}

inline std::string roundFileBytes(const Round& games, int teamMode = 0) {
  return palvio::testing::roundFile(static_cast<std::int16_t>(teamMode), 0, recordsOf(games));
}

// The history of rounds 1 .. rounds.size(), through the bytes of their files.
// `rounds` random rounds of `n` entrants, each possible game kept with probability `keep`.
inline std::vector<Round> randomHistory(std::mt19937& random, int n, int rounds, double keep) {
  std::vector<Round> history;
  std::vector<int> entrants(static_cast<std::size_t>(n));
  std::bernoulli_distribution kept(keep);
  for (int r = 0; r < rounds; ++r) {
    for (int x = 0; x < n; ++x) entrants[static_cast<std::size_t>(x)] = x;
    std::shuffle(entrants.begin(), entrants.end(), random);
    Round games;
    for (int k = 0; k + 1 < n; k += 2)
      if (kept(random))
        games.push_back(
            {entrants[static_cast<std::size_t>(k)], entrants[static_cast<std::size_t>(k + 1)]});
    history.push_back(games);
  }
  return history;
}

inline PairingHistory historyOf(const std::vector<Round>& rounds, int entrantCount) {
  std::vector<std::optional<std::string>> files;
  for (const Round& games : rounds) files.emplace_back(roundFileBytes(games));
  return testing::historyFromRoundFiles(files, entrantCount);
}

// The Swiss pairing of the round the state is at; nullopt when it cannot be paired.
inline std::optional<Round> swissRound(const core::TournamentState& state,
                                       const PairingHistory& history) {
  return pairing::pairSwissRound(pairing::makeSwissField(state, history));
}

// Puts a round into pairings[0 .. size - 1] (black and white only).
inline void putPairs(core::TournamentState& state, const Round& pairs) {
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    state.pairings[k].black = static_cast<std::int16_t>(pairs[k].black);
    state.pairings[k].white = static_cast<std::int16_t>(pairs[k].white);
  }
}

// The round left in pairings[0 .. n/2 - 1].
inline Round pairedRound(const core::TournamentState& state) {
  Round games;
  for (int k = 0; k < state.entrantCount / 2; ++k)
    games.push_back({state.pairings[static_cast<std::size_t>(k)].black,
                     state.pairings[static_cast<std::size_t>(k)].white});
  return games;
}

}  // namespace palvio::testing

namespace palvio::pairing {

inline void PrintTo(const Pair& pair, std::ostream* out) {
  *out << pair.black << "-" << pair.white;
}

}  // namespace palvio::pairing
