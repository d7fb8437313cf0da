#include "pairing_generators.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "core/round_file.h"
#include "pairing/random_tournament.h"
#include "pairing/swiss.h"

namespace palvio::bench {

namespace {

using pairing::Pair;
using Round = std::vector<Pair>;

std::vector<std::optional<std::string>> roundFilesOf(const std::vector<Round>& rounds) {
  std::vector<std::optional<std::string>> files;
  for (const Round& games : rounds) files.emplace_back(testing::roundFileBytes(games));
  return files;
}

// Round c of a schedule in which every entrant of the first group meets every entrant of the
// second, the second group being two larger (or as large): member i of the first plays member
// (c + extra + i) mod b of the second, and the extra members of the second play each other.
std::vector<Round> acrossSchedule(const std::vector<int>& first, const std::vector<int>& second) {
  const int a = static_cast<int>(first.size());
  const int b = static_cast<int>(second.size());
  const int extra = b - a;
  std::vector<Round> rounds;
  for (int c = 0; c < b; ++c) {
    Round games;
    for (int i = 0; i < a; ++i)
      games.push_back({first[static_cast<std::size_t>(i)],
                       second[static_cast<std::size_t>((c + extra + i) % b)]});
    for (int k = 0; k + 1 < extra; k += 2)
      games.push_back({second[static_cast<std::size_t>((c + k) % b)],
                       second[static_cast<std::size_t>((c + k + 1) % b)]});
    rounds.push_back(games);
  }
  return rounds;
}

PairingCase caseAfter(const std::vector<Round>& rounds, int entrants) {
  PairingCase result{testing::makeState(entrants, static_cast<int>(rounds.size()) + 1),
                     roundFilesOf(rounds)};
  return result;
}

void randomStandings(core::TournamentState& state, std::mt19937& random) {
  std::uniform_int_distribution<int> points(0, 2 * static_cast<int>(state.currentRound - 1));
  for (int x = 0; x < state.entrantCount; ++x)
    state.standings[static_cast<std::size_t>(x)].points = static_cast<std::int16_t>(points(random));
  testing::rankByPoints(state);
}

}  // namespace

PairingCase playedSwissTournament(int entrants, int rounds, std::uint32_t seed) {
  auto tournament = testing::startRandomTournament(entrants, false, false, seed);
  for (int round = 1; round <= rounds; ++round) {
    tournament.state->currentRound = static_cast<std::int16_t>(round);
    if (auto paired = testing::swissRound(*tournament.state, tournament.history()))
      testing::putPairs(*tournament.state, *paired);
    testing::playPairedRound(tournament);
  }
  tournament.state->currentRound = static_cast<std::int16_t>(rounds + 1);
  return PairingCase{std::move(tournament.state), std::move(tournament.roundFiles)};
}

PairingCase twoGroupsMetAcross(int entrants, bool joined, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<int> numbers(static_cast<std::size_t>(entrants));
  std::iota(numbers.begin(), numbers.end(), 0);
  std::shuffle(numbers.begin(), numbers.end(), random);
  const auto firstSize = static_cast<std::ptrdiff_t>(entrants / 2 - 1);
  const std::vector<int> first(numbers.begin(), numbers.begin() + firstSize);
  const std::vector<int> second(numbers.begin() + firstSize, numbers.end());
  std::vector<Round> rounds = acrossSchedule(first, second);
  if (joined) {
    // In round 0, members 0 and 2 of the first group play each other instead of their
    // opponents from the second group, who play each other: those two cross pairs stay open.
    Round& games = rounds[0];
    const Pair x = games[0];
    const Pair other = games[2];
    games[0] = {x.black, other.black};
    games[2] = {x.white, other.white};
  }
  PairingCase result = caseAfter(rounds, entrants);
  randomStandings(*result.state, random);
  return result;
}

PairingCase twoGroupsWithOnePairAcross(const std::vector<int>& first,
                                       const std::vector<int>& second, Pair across) {
  std::vector<Round> rounds = acrossSchedule(first, second);
  for (Round& games : rounds) std::erase(games, across);
  return caseAfter(rounds, static_cast<int>(first.size() + second.size()));
}

}  // namespace palvio::bench
