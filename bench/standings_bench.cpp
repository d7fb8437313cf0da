// The standings after 100 rounds of a 300-player tournament, against the time it takes just to
// read those round files once; and the loading of the same tournament at start-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/round_file.h"
#include "core/session/load_tournament.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "standings/standings.h"

namespace {

using namespace palvio;

constexpr int kPlayers = 300;
constexpr int kRounds = 100;

std::string twoDigits(int discs) {
  return {static_cast<char>('0' + discs / 10), static_cast<char>('0' + discs % 10)};
}

// Random games with random scores; the last round is left in `pairings` as result entry leaves it.
struct Tournament {
  testing::TempDir dir;
  std::vector<core::PairingRecord> lastRound;

  Tournament() {
    std::mt19937 random(1997);
    std::vector<core::EntrantName> slots;
    for (int i = 0; i < kPlayers; ++i)
      slots.push_back(testing::typedName("PLAYER " + std::to_string(i)));
    dir.write("Palvio1.Dat", testing::rosterFile("BENCH", slots));
    dir.write("Palvio2.Dat", testing::withdrawalFile(1, {{kPlayers - 1, 40}}));
    dir.write("Palvio3.Dat", testing::wordsFile({1, 1}));
    std::vector<int> order(kPlayers);
    std::iota(order.begin(), order.end(), 0);
    std::uniform_int_distribution<int> discs(0, 64);
    for (int round = 1; round <= kRounds; ++round) {
      std::shuffle(order.begin(), order.end(), random);
      std::vector<core::PairingRecord> games;
      for (int g = 0; g < kPlayers / 2; ++g) {
        int black = discs(random);
        int white = std::uniform_int_distribution<int>(0, 64 - black)(random);
        games.push_back(
            testing::game(order[2 * g], order[2 * g + 1], twoDigits(black), twoDigits(white)));
      }
      dir.write(core::roundFileName(round), testing::playedRound(kPlayers, games));
      lastRound = games;
    }
  }
};

const Tournament& tournament() {
  static const Tournament built;
  return built;
}

std::unique_ptr<core::TournamentState> stateAfterLastRound() {
  auto state = std::make_unique<core::TournamentState>();
  state->entrantCount = kPlayers;
  state->currentRound = kRounds;
  state->lastRound = kRounds;
  state->withdrawals.count = 1;
  state->withdrawals.entries[0] = {kPlayers - 1, 40};
  std::copy(tournament().lastRound.begin(), tournament().lastRound.end(), state->pairings.begin());
  return state;
}

void BM_ReadRoundFilesOnce(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  for (auto _ : bench) {
    for (int round = 1; round <= kRounds; ++round)
      benchmark::DoNotOptimize(files.readFile(core::roundFileName(round)));
  }
}
BENCHMARK(BM_ReadRoundFilesOnce)->Unit(benchmark::kMillisecond);

void BM_ComputeStandings(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  auto state = stateAfterLastRound();
  for (auto _ : bench) benchmark::DoNotOptimize(standings::computeStandings(*state, files));
}
BENCHMARK(BM_ComputeStandings)->Unit(benchmark::kMillisecond);

void BM_LoadTournament(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  auto state = std::make_unique<core::TournamentState>();
  for (auto _ : bench) {
    core::loadTournament(*state, files);
    benchmark::DoNotOptimize(state->standings[0].points);
  }
}
BENCHMARK(BM_LoadTournament)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
