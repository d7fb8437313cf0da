// Pairing speed on large fields: a Swiss round after 15 rounds, beside one maximum-cardinality
// matching (Edmonds) of the same field's allowed pairs as the floor; a round only the
// exhaustive search can pair; an impossible round; and the literal search as it ran under DOS
// against ours on a field built to send it down a long dead end. Comparisons are timed
// alternately in one loop and given as the ratio of the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>

#include "bench_measure.h"

#include "core/round_file.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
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

// The field built from the history and the round paired from it, as the command does.
std::optional<pairing::PairingSlots> pairFrom(const PairingCase& c,
                                              const pairing::PairingHistory& history) {
  return pairing::pairSwissRound(pairing::makeSwissField(*c.state, history));
}

void pairRepeatedly(benchmark::State& run, PairingCase& c, bool pairable) {
  for (auto _ : run) {
    const auto paired = pairFrom(c, c.history());
    require(paired.has_value() == pairable, "the round did not come out as meant");
    benchmark::DoNotOptimize(paired);
  }
}

// (a) Round 16 of 300 entrants, from the bytes of the 15 round files.
void BM_SwissRound16Of300(benchmark::State& run) {
  PairingCase c = playedSwissTournament(kLargeField, 15, 1601);
  pairRepeatedly(run, c, true);
}
BENCHMARK(BM_SwissRound16Of300)->Unit(benchmark::kMillisecond);

// Names the entrants of `c` and forbids `count` pairs of them, the k-th pairing entrant 3k with
// entrant 3k + 1 of the ranking's order, so that many of them would meet in ranking order.
void forbidPairs(PairingCase& c, int count) {
  core::TournamentState& state = *c.state;
  for (int x = 0; x < state.entrantCount; ++x) {
    core::EntrantName name = core::blankEntrantName();
    const std::string text = "Giocatore " + std::to_string(x);
    std::copy(text.begin(), text.end(), name.text.begin());
    state.roster[static_cast<std::size_t>(x)] = name;
  }
  for (int k = 0; k < count; ++k) {
    const auto a = static_cast<std::size_t>(state.ranking[static_cast<std::size_t>(3 * k)].entrant);
    const auto b =
        static_cast<std::size_t>(state.ranking[static_cast<std::size_t>(3 * k + 1)].entrant);
    state.forbidden.pairs.push_back({{state.roster[a], state.roster[b]}});
  }
}

// (a) with 100 forbidden pairs among the 300 entrants.
void BM_SwissRound16Of300With100Forbidden(benchmark::State& run) {
  PairingCase c = playedSwissTournament(kLargeField, 15, 1601);
  forbidPairs(c, 100);
  pairRepeatedly(run, c, true);
}
BENCHMARK(BM_SwissRound16Of300With100Forbidden)->Unit(benchmark::kMillisecond);

// (a) The same, reading the round files from disk through the file layer.
void BM_SwissRound16Of300FromFiles(benchmark::State& run) {
  PairingCase c = playedSwissTournament(kLargeField, 15, 1601);
  testing::TempDir dir;
  for (std::size_t r = 0; r < c.roundFiles.size(); ++r)
    dir.write(core::roundFileName(static_cast<int>(r + 1)), *c.roundFiles[r]);
  platform::DataDir files(dir.path());
  for (auto _ : run) {
    const auto paired = pairFrom(
        c, pairing::pairingHistory(testing::roundsRead(*c.state, files), c.state->currentRound));
    require(paired.has_value(), "the round could not be paired");
    benchmark::DoNotOptimize(paired);
  }
}
BENCHMARK(BM_SwissRound16Of300FromFiles)->Unit(benchmark::kMillisecond);

// (a) beside the floor: the Swiss round against one Edmonds matching on the graph of the
// pairs that may meet in it, alternately, on three tournaments; the ratio of the medians.
std::size_t edmondsMatching(const pairing::SwissField& field, int entrants) {
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
  using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
  Graph graph(static_cast<std::size_t>(entrants));
  for (int i = 0; i < entrants; ++i)
    for (int j = i + 1; j < entrants; ++j)
      if (pairing::mayMeet(field, i, j))
        boost::add_edge(static_cast<Vertex>(i), static_cast<Vertex>(j), graph);
  std::vector<Vertex> mate(static_cast<std::size_t>(entrants));
  boost::edmonds_maximum_cardinality_matching(graph, mate.data());
  return boost::matching_size(graph, mate.data());
}

void BM_SwissRoundAgainstOneMatching(benchmark::State& run) {
  std::vector<double> ratios;
  std::vector<double> swissMedians;
  std::vector<double> matchingMedians;
  for (auto _ : run) {
    for (std::uint32_t seed : {1601u, 1602u, 1603u}) {
      PairingCase c = playedSwissTournament(kLargeField, 15, seed);
      const pairing::PairingHistory history = c.history();
      // Both find a whole round: the Swiss round pairs every entrant once, each pair one the
      // matching's graph has, and the matching of that graph is perfect.
      const auto field = pairing::makeSwissField(*c.state, history);
      const std::optional<pairing::PairingSlots> round = pairFrom(c, history);
      require(round.has_value() && round->size() == kLargeField / 2,
              "the Swiss round did not pair the field");
      std::vector<int> seen(kLargeField, 0);
      for (const pairing::Pair& pair : *round) {
        require(pair.black >= 0 && pair.black < kLargeField && pair.white >= 0 &&
                    pair.white < kLargeField && pairing::mayMeet(field, pair.black, pair.white),
                "the Swiss round pairs two who may not meet");
        ++seen[static_cast<std::size_t>(pair.black)];
        ++seen[static_cast<std::size_t>(pair.white)];
      }
      require(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }),
              "the Swiss round pairs an entrant twice");
      require(edmondsMatching(field, kLargeField) == kLargeField / 2, "no perfect matching");
      const AlternateTimes times = timeAlternately(
          21, [&] { benchmark::DoNotOptimize(pairFrom(c, history)); },
          [&] {
            // The field is built from the same history, as the round builds it.
            const auto timedField = pairing::makeSwissField(*c.state, history);
            benchmark::DoNotOptimize(edmondsMatching(timedField, kLargeField));
          });
      swissMedians.push_back(median(times.first));
      matchingMedians.push_back(median(times.second));
      ratios.push_back(median(times.first) / median(times.second));
    }
  }
  run.counters["swiss_ms"] = median(swissMedians) * 1e3;
  run.counters["matching_ms"] = median(matchingMedians) * 1e3;
  run.counters["x_matching_median"] = median(ratios);
  run.counters["x_matching_worst"] = largest(ratios);
}
BENCHMARK(BM_SwissRoundAgainstOneMatching)->Iterations(1)->Unit(benchmark::kMillisecond);

// (b) 300 entrants in two odd groups that have met across but for two pairs, after 151
// rounds: the pass and the repair fail, the search finds the pairing.
void BM_SearchPairs300(benchmark::State& run) {
  PairingCase c = twoGroupsMetAcross(kLargeField, true, 52);
  require(greedyGives(c, pairing::GreedyResult::kNeedsSearch),
          "the pass in ranking order did not need the search");
  pairRepeatedly(run, c, true);
}
BENCHMARK(BM_SearchPairs300)->Unit(benchmark::kMillisecond);

// (c) The same groups having met across completely: impossible, outside the limit round.
void BM_Impossible300(benchmark::State& run) {
  PairingCase c = twoGroupsMetAcross(kLargeField, false, 52);
  require(greedyGives(c, pairing::GreedyResult::kNeedsSearch),
          "the pass in ranking order did not need the search");
  pairRepeatedly(run, c, false);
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

// The literal search against ours, alternately; both must give the same pairing.
void BM_LiteralSearchAgainstOurs34(benchmark::State& run) {
  PairingCase c = oneBridgeCase();
  const auto field = pairing::makeSwissField(*c.state, c.history());
  std::int64_t nodes = 0;
  testing::LiteralSearchResult literal;
  pairing::PairingSlots ours(kSmallField / 2);
  AlternateTimes times;
  for (auto _ : run) {
    times = timeAlternately(
        5,
        [&] {
          literal = testing::literalSearch(
              kSmallField, [&](int a, int b) { return pairing::mayMeet(field, a, b); },
              std::vector<char>(kSmallField, 0), kSmallField / 2 - 1);
          nodes = literal.nodes;
        },
        [&] { require(pairing::searchPairings(field, ours), "no pairing found"); });
  }
  require(literal.found && literal.slots == ours, "the two searches give different pairings");
  run.counters["nodes"] = static_cast<double>(nodes);
  run.counters["literal_ms"] = median(times.first) * 1e3;
  run.counters["ours_ms"] = median(times.second) * 1e3;
  run.counters["times_slower"] = median(times.first) / median(times.second);
}
BENCHMARK(BM_LiteralSearchAgainstOurs34)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palvio::bench

BENCHMARK_MAIN();
