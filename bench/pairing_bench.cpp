// Pairing speed on large fields: a Swiss round after 15 rounds, a round only the exhaustive
// search can pair, an impossible round, and the literal search of the DOS program against
// ours on a field built to send it down a long dead end.
#include <benchmark/benchmark.h>

#include "core/round_file.h"
#include "fixtures/temp_dir.h"
#include "pairing/exhaustive_search.h"
#include "pairing/literal_search.h"
#include "pairing/swiss.h"
#include "pairing_generators.h"
#include "platform/files.h"

namespace palvio::bench {
namespace {

constexpr int kLargeField = 300;

// Checks that the case is the one the benchmark means before timing it.
bool greedyGives(const PairingCase& c, pairing::GreedyResult expected) {
  const auto field = pairing::makeSwissField(*c.state, c.history());
  pairing::PairingSlots slots(static_cast<std::size_t>(c.state->entrantCount / 2));
  return pairing::pairGreedily(field, slots) == expected;
}

void pairRepeatedly(benchmark::State& run, PairingCase& c, pairing::SwissOutcome expected) {
  for (auto _ : run) {
    const auto outcome = pairing::pairSwissRound(*c.state, c.history());
    if (outcome != expected) run.SkipWithError("unexpected outcome");
    benchmark::DoNotOptimize(c.state->pairings);
  }
}

// (a) Round 16 of 300 entrants, from the bytes of the 15 round files.
void BM_SwissRound16Of300(benchmark::State& run) {
  PairingCase c = playedSwissTournament(kLargeField, 15, 1601);
  pairRepeatedly(run, c, pairing::SwissOutcome::kPaired);
}
BENCHMARK(BM_SwissRound16Of300)->Unit(benchmark::kMillisecond);

// (a) The same, reading the round files from disk through the file layer.
void BM_SwissRound16Of300FromFiles(benchmark::State& run) {
  PairingCase c = playedSwissTournament(kLargeField, 15, 1601);
  testing::TempDir dir;
  for (std::size_t r = 0; r < c.roundFiles.size(); ++r)
    dir.write(core::roundFileName(static_cast<int>(r + 1)), *c.roundFiles[r]);
  platform::DataDir files(dir.path());
  for (auto _ : run) {
    if (pairing::pairSwissRound(*c.state, files) != pairing::SwissOutcome::kPaired)
      run.SkipWithError("unexpected outcome");
    benchmark::DoNotOptimize(c.state->pairings);
  }
}
BENCHMARK(BM_SwissRound16Of300FromFiles)->Unit(benchmark::kMillisecond);

// (b) 300 entrants in two odd groups that have met across but for two pairs, after 151
// rounds: the pass and the repair fail, the search finds the pairing.
void BM_SearchPairs300(benchmark::State& run) {
  PairingCase c = twoGroupsMetAcross(kLargeField, true, 52);
  if (!greedyGives(c, pairing::GreedyResult::kNeedsSearch)) {
    run.SkipWithError("the pass in ranking order did not need the search");
    return;
  }
  pairRepeatedly(run, c, pairing::SwissOutcome::kPaired);
}
BENCHMARK(BM_SearchPairs300)->Unit(benchmark::kMillisecond);

// (c) The same groups having met across completely: impossible, outside the limit round.
void BM_Impossible300(benchmark::State& run) {
  PairingCase c = twoGroupsMetAcross(kLargeField, false, 52);
  if (!greedyGives(c, pairing::GreedyResult::kNeedsSearch)) {
    run.SkipWithError("the pass in ranking order did not need the search");
    return;
  }
  pairRepeatedly(run, c, pairing::SwissOutcome::kImpossible);
}
BENCHMARK(BM_Impossible300)->Unit(benchmark::kMillisecond);

// (d) 34 entrants in two groups of 17, {1 .. 17} and the others, joined only by 0-12: the
// literal search goes down long dead ends before it pairs 0 with 12. Run both for the ratio.
constexpr int kSmallField = 34;

PairingCase oneBridgeCase() {
  std::vector<int> first = {0};
  std::vector<int> second;
  for (int x = 1; x < kSmallField; ++x) (x <= 17 ? second : first).push_back(x);
  return twoGroupsWithOnePairAcross(first, second, {0, 12});
}

void BM_LiteralSearch34(benchmark::State& run) {
  PairingCase c = oneBridgeCase();
  const auto field = pairing::makeSwissField(*c.state, c.history());
  std::int64_t nodes = 0;
  for (auto _ : run) {
    const auto result = testing::literalSearch(
        kSmallField, [&](int a, int b) { return pairing::mayMeet(field, a, b); },
        std::vector<char>(kSmallField, 0), kSmallField / 2 - 1);
    if (!result.found) run.SkipWithError("no pairing found");
    nodes = result.nodes;
  }
  run.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_LiteralSearch34)->Unit(benchmark::kMillisecond);

void BM_PrunedSearch34(benchmark::State& run) {
  PairingCase c = oneBridgeCase();
  const auto field = pairing::makeSwissField(*c.state, c.history());
  pairing::PairingSlots slots(kSmallField / 2);
  for (auto _ : run) {
    if (!pairing::searchPairings(field, slots)) run.SkipWithError("no pairing found");
    benchmark::DoNotOptimize(slots);
  }
}
BENCHMARK(BM_PrunedSearch34)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palvio::bench

BENCHMARK_MAIN();
