// The standings after 100 rounds of a 300-player tournament, against the time it takes just to
// read those round files once, alternately on three tournaments; and the loading of the same
// tournament at start-up. Then a tournament of 999 rounds under the program's names beside the
// same files under the names DOS gives them (PALVIO1.DAT, TURNO.001, ...), loaded and ranked
// alternately; both spellings must give the same tournament and the same standings.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "core/round_file.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "fixtures/tournament_value.h"
#include "session/load_tournament.h"
#include "standings/standings.h"

namespace {

using namespace palvio;

constexpr int kPlayers = 300;
constexpr int kRounds = 100;

// Holds for 0 to 99 only: 7 gives "07" and 64 gives "64". The scores made here stay within 0 to
// 64.
std::string twoDigits(int discs) {
  return {static_cast<char>('0' + discs / 10), static_cast<char>('0' + discs % 10)};
}

// Works on its own copy of the name. The cast to unsigned char is needed because toupper is
// undefined for negative char values.
std::string dosName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Random games with random scores; the last round is left in `pairings` as result entry leaves it.
struct Tournament {
  testing::TempDir dir;
  int players;
  int rounds;
  std::vector<core::PairingRecord> lastRound;

  Tournament(int players, int rounds, bool dosNames, std::uint32_t seed = 1997)
      : players(players), rounds(rounds) {
    const auto name = [&](std::string file) { return dosNames ? dosName(file) : file; };
    std::mt19937 random(seed);
    std::vector<core::EntrantName> slots;
    for (int i = 0; i < players; ++i)
      slots.push_back(testing::typedName("PLAYER " + std::to_string(i)));
    dir.write(name("Palvio1.Dat"), testing::rosterFile("BENCH", slots));
    dir.write(name("Palvio2.Dat"),
              testing::withdrawalFile(1, {{static_cast<std::int16_t>(players - 1), 40}}));
    dir.write(name("Palvio3.Dat"), testing::wordsFile({1, 1}));
    std::vector<int> order(static_cast<std::size_t>(players));
    std::iota(order.begin(), order.end(), 0);
    std::uniform_int_distribution<int> discs(0, 64);
    for (int round = 1; round <= rounds; ++round) {
      std::shuffle(order.begin(), order.end(), random);
      std::vector<core::PairingRecord> games;
      for (std::size_t g = 0; g < static_cast<std::size_t>(players / 2); ++g) {
        int black = discs(random);
        int white = std::uniform_int_distribution<int>(0, 64 - black)(random);
        games.push_back(
            testing::game(order[2 * g], order[2 * g + 1], twoDigits(black), twoDigits(white)));
      }
      dir.write(name(core::roundFileName(round)), testing::playedRound(players, games));
      lastRound = games;
    }
  }

  // Fills by hand only the fields set below, without reading the files; they must agree with what
  // the constructor wrote. Each call returns a fresh state.
  std::unique_ptr<core::TournamentState> stateAfterLastRound() const {
    auto state = std::make_unique<core::TournamentState>();
    state->entrantCount = static_cast<std::int16_t>(players);
    state->currentRound = static_cast<std::int16_t>(rounds);
    state->lastRound = static_cast<std::int16_t>(rounds);
    state->withdrawals.count = 1;
    state->withdrawals.entries[0] = {static_cast<std::int16_t>(players - 1), 40};
    std::copy(lastRound.begin(), lastRound.end(), state->pairings.begin());
    return state;
  }
};

// Built on first use and then shared, so the 100 round files are written once for the benchmarks
// that read them.
const Tournament& tournament() {
  static const Tournament built(kPlayers, kRounds, false);
  return built;
}

void readRoundFilesOnce(const Tournament& t, platform::DataDir& files) {
  for (int round = 1; round <= t.rounds; ++round)
    bench::require(static_cast<bool>(files.readFile(core::roundFileName(round))),
                   "a round file could not be read");
}

// The standings of `t` after its last round, which must rank every entrant.
standings::Standings standingsOf(const Tournament& t, platform::DataDir& files) {
  auto state = t.stateAfterLastRound();
  standings::Standings ranked = standings::computeStandings(testing::roundsRead(*state, files),
                                                            state->currentRound, state->pairings);
  bench::require(static_cast<int>(ranked.ranking.size()) == t.players &&
                     std::any_of(ranked.byEntrant.begin(), ranked.byEntrant.end(),
                                 [](const core::StandingsEntry& e) { return e.points > 0; }),
                 "the standings ranked no one");
  return ranked;
}

void BM_ReadRoundFilesOnce(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  for (auto _ : bench) readRoundFilesOnce(tournament(), files);
}
BENCHMARK(BM_ReadRoundFilesOnce)->Unit(benchmark::kMillisecond);

void BM_ComputeStandings(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  for (auto _ : bench) benchmark::DoNotOptimize(standingsOf(tournament(), files));
}
BENCHMARK(BM_ComputeStandings)->Unit(benchmark::kMillisecond);

// What confirming a round costs now: the standings from the rounds the tournament already
// holds, no file read.
void BM_ComputeStandingsFromHeldRounds(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  auto state = tournament().stateAfterLastRound();
  testing::roundsRead(*state, files);
  for (auto _ : bench) {
    const standings::Standings ranked =
        standings::computeStandings(*state, state->currentRound, state->pairings);
    bench::require(static_cast<int>(ranked.ranking.size()) == tournament().players,
                   "the standings ranked no one");
    benchmark::DoNotOptimize(ranked);
  }
}
BENCHMARK(BM_ComputeStandingsFromHeldRounds)->Unit(benchmark::kMillisecond);

// The standings against one reading of the round files, alternately, on three tournaments:
// the ratio of the medians, its median and worst.
void BM_ComputeStandingsAgainstReading(benchmark::State& bench) {
  bench::InstanceRatios ratios;
  for (auto _ : bench) {
    for (const std::uint32_t seed : {1997u, 1998u, 1999u}) {
      const Tournament t(kPlayers, kRounds, false, seed);
      platform::DataDir files(t.dir.path());
      ratios.add(bench::timeAlternately(
          51, [&] { benchmark::DoNotOptimize(standingsOf(t, files)); },
          [&] { readRoundFilesOnce(t, files); }));
    }
  }
  ratios.report(bench.counters, "standings", "reading", "x_reading");
}
BENCHMARK(BM_ComputeStandingsAgainstReading)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadTournament(benchmark::State& bench) {
  platform::DataDir files(tournament().dir.path());
  // One state serves all iterations, so every load after the first goes into a state already
  // filled.
  auto state = std::make_unique<core::TournamentState>();
  for (auto _ : bench) {
    session::loadTournament(*state, files);
    benchmark::DoNotOptimize(state->standings[0].points);
  }
}
BENCHMARK(BM_LoadTournament)->Unit(benchmark::kMillisecond);

// 999 rounds of 20 players, under both spellings of the names, on three tournaments: the
// ratio of the medians (DOS names over the program's), its median and worst.
constexpr int kLongPlayers = 20;
constexpr int kLongRounds = 999;

template <typename T>
bool sameResult(const T& a, const T& b) {
  return a == b;
}
template <typename T>
bool sameResult(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  return *a == *b;
}

template <typename Work>
void compareSpellings(benchmark::State& bench, Work work) {
  constexpr int kTournaments = 3;
  constexpr int kTimings = 7;
  std::vector<double> ratios;
  std::vector<double> exactMedians;
  for (auto _ : bench) {
    for (int t = 0; t < kTournaments; ++t) {
      const Tournament exact(kLongPlayers, kLongRounds, false);
      const Tournament dos(kLongPlayers, kLongRounds, true);
      bench::require(sameResult(work(dos), work(exact)),
                     "the two spellings give different results");
      const bench::AlternateTimes times = bench::timeAlternately(
          kTimings, [&] { benchmark::DoNotOptimize(work(dos)); },
          [&] { benchmark::DoNotOptimize(work(exact)); });
      exactMedians.push_back(bench::median(times.second));
      ratios.push_back(bench::median(times.first) / bench::median(times.second));
    }
  }
  bench.counters["exact_names_ms"] = bench::median(exactMedians) * 1e3;
  bench.counters["x_exact_median"] = bench::median(ratios);
  bench.counters["x_exact_worst"] = bench::largest(ratios);
}

void BM_LoadDosNamedAgainstExact(benchmark::State& bench) {
  compareSpellings(bench, [](const Tournament& t) {
    platform::DataDir files(t.dir.path());
    auto state = std::make_unique<core::TournamentState>();
    session::loadTournament(*state, files);
    bench::require(state->lastRound == kLongRounds, "the tournament did not load");
    return state;
  });
}
BENCHMARK(BM_LoadDosNamedAgainstExact)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_StandingsDosNamedAgainstExact(benchmark::State& bench) {
  compareSpellings(bench, [](const Tournament& t) {
    platform::DataDir files(t.dir.path());
    return standingsOf(t, files).ranking;
  });
}
BENCHMARK(BM_StandingsDosNamedAgainstExact)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
