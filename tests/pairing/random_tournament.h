// A tournament played out in memory for the property tests and the benchmarks: each round is
// paired by the engine from the bytes of the earlier round files, given random results, and
// ranked by points, with the withdrawn entrants moved to the end in reverse order of
// withdrawal as the standings computation leaves them.
#pragma once

#include "pairing/history_from_files.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/round_file.h"
#include "pairing/pairing_history.h"
#include "pairing/team_boards.h"
#include "pairing_fixture.h"

namespace palvio::testing {

struct RandomTournament {
  std::unique_ptr<core::TournamentState> state;
  std::vector<std::optional<std::string>> roundFiles;  // rounds 1 .. played
  std::vector<Round> games;                            // the same rounds, as played
  std::mt19937 random;

  PairingHistory history() const {
    return testing::historyFromRoundFiles(roundFiles, state->entrantCount);
  }
};

// entrantCount counts the bye entry when withBye is set; in a team event entrants are teams.
inline RandomTournament startRandomTournament(int entrantCount, bool withBye, bool teamMode,
                                              std::uint32_t seed) {
  RandomTournament tournament{
      withBye ? makeStateWithBye(entrantCount, 1) : makeState(entrantCount, 1),
      {},
      {},
      std::mt19937(seed)};
  tournament.state->teamMode = teamMode ? core::TeamMode::kTeams : core::TeamMode::kIndividual;
  if (withBye) tournament.state->byeMode = core::byeModeFor(tournament.state->teamMode);
  return tournament;
}

inline bool isListed(const core::TournamentState& state, int x) {
  for (int k = 0; k < state.withdrawals.count; ++k)
    if (state.withdrawals.entries[static_cast<std::size_t>(k)].entrant == x) return true;
  return false;
}

// Points descending, then entrant number; listed entrants last, the latest withdrawal first.
inline void rankByPoints(core::TournamentState& state) {
  const int n = state.entrantCount;
  std::vector<int> order;
  for (int x = 0; x < n; ++x)
    if (!isListed(state, x)) order.push_back(x);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return state.standings[static_cast<std::size_t>(a)].points >
           state.standings[static_cast<std::size_t>(b)].points;
  });
  for (int k = state.withdrawals.count; k-- > 0;)
    order.push_back(state.withdrawals.entries[static_cast<std::size_t>(k)].entrant);
  setRanking(state, order);
}

// Stores the round just paired in pairings with random scores (the entrant facing a withdrawn
// one wins), adds its points and ranks the field for the next round.
inline void playPairedRound(RandomTournament& tournament) {
  auto& state = *tournament.state;
  const int round = state.currentRound;
  const int gameCount = state.entrantCount / 2;
  std::uniform_int_distribution<int> discs(0, 64);
  auto isOut = [&](int x) {
    for (int k = 0; k < state.withdrawals.count; ++k) {
      const auto& entry = state.withdrawals.entries[static_cast<std::size_t>(k)];
      if (entry.entrant == x && entry.fromRound <= round) return true;
    }
    return false;
  };
  tournament.games.resize(static_cast<std::size_t>(round));
  Round& played = tournament.games[static_cast<std::size_t>(round - 1)];
  played.clear();
  for (int k = 0; k < gameCount; ++k) {
    auto& game = state.pairings[static_cast<std::size_t>(k)];
    played.push_back({game.black, game.white});
    int black = discs(tournament.random);
    int white = 64 - black;
    if (isOut(game.black)) black = 0, white = 64;
    if (isOut(game.white)) black = 64, white = 0;
    game.blackDiscs = {static_cast<char>('0' + black / 10), static_cast<char>('0' + black % 10), 0};
    game.whiteDiscs = {static_cast<char>('0' + white / 10), static_cast<char>('0' + white % 10), 0};
    auto& blackPoints = state.standings[static_cast<std::size_t>(game.black)].points;
    auto& whitePoints = state.standings[static_cast<std::size_t>(game.white)].points;
    blackPoints = static_cast<std::int16_t>(blackPoints + (black > white ? 2 : black == white));
    whitePoints = static_cast<std::int16_t>(whitePoints + (white > black ? 2 : black == white));
  }
  if (state.teamMode == core::TeamMode::kTeams)
    pairing::fillTeamBoardRecords(state.pairings, state.entrantCount);
  const int records = core::roundRecordCount(state.entrantCount, state.teamMode);
  const std::span<const core::PairingRecord> stored(state.pairings.data(),
                                                    static_cast<std::size_t>(records));
  tournament.roundFiles.resize(static_cast<std::size_t>(round));
  tournament.roundFiles[static_cast<std::size_t>(round - 1)] = palvio::testing::roundFile(
      static_cast<int>(state.teamMode), static_cast<int>(state.roundRobinMode), stored);
  rankByPoints(state);
}

}  // namespace palvio::testing
