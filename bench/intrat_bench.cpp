// The international export of a 300-player, 15-round Swiss tournament: the whole run with its
// files against registries of 100,000 and 1,000,000 numbers (the growth from one to the other);
// and the indexed registry beside the literal one (the registry file opened and read again for
// every name, a new line appended to it at once) on 2,000 numbers, the tournament's players
// spread through it, timed alternately on three registries.
//
// A registry holds at most 9,999 numbers, each given once. The registries of 100,000 and
// 1,000,000 lines repeat the numbers 1 to 9,000 (several lines a number, which no registry
// of real tournaments reaches): they stand for the reading of a file of that size, and their
// highest number leaves the tournament's 150 new players numbers of their own. Every run
// timed must write IntRat.TXT and give those 150 players their numbers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>

#include "bench_measure.h"
#include "core/round_file.h"
#include "core/tournament_state.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "intrat/id_registry.h"
#include "intrat/international_table.h"
#include "intrat/literal_registry.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "reports/results_report.h"
#include "session/intrat_run.h"

namespace {

using namespace palvio;

constexpr int kPlayers = 300;
constexpr int kRounds = 15;

// Even players are in the registry already (under another case), spread through its first
// `spread` lines; odd ones are new.
std::string playerName(int p, int spread) {
  char name[32];
  std::snprintf(name, sizeof name, p % 2 == 0 ? "ISCRITTO %06d" : "Esordiente %03d",
                p % 2 == 0 ? p * (spread / kPlayers) : p);
  return name;
}

// Risult.TXT as the tournament writes it.
std::string resultsReport(int spread = 2000) {
  testing::TempDir dir;
  platform::DataDir files(dir.path());
  auto state = std::make_unique<core::TournamentState>();
  state->tournamentName.fill(' ');
  state->tournamentName.back() = '\0';
  state->entrantCount = kPlayers;
  state->currentRound = kRounds;
  for (int p = 0; p < kPlayers; ++p) {
    auto& slot = state->roster[static_cast<std::size_t>(p)] = core::blankEntrantName();
    playerName(p, spread).copy(slot.text.data(), 29);
    state->ranking[static_cast<std::size_t>(p)].entrant = static_cast<std::int16_t>(p);
  }
  std::mt19937 random(8);
  std::vector<int> order(kPlayers);
  std::iota(order.begin(), order.end(), 0);
  for (int round = 1; round <= kRounds; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    std::vector<core::PairingRecord> games;
    for (std::size_t g = 0; g < kPlayers / 2; ++g) {
      auto record = core::newPairingRecord(static_cast<std::int16_t>(order[2 * g]),
                                           static_cast<std::int16_t>(order[2 * g + 1]));
      const int black = std::uniform_int_distribution(10, 54)(random);
      record.blackDiscs = {static_cast<char>('0' + black / 10), static_cast<char>('0' + black % 10),
                           '\0'};
      record.whiteDiscs = {static_cast<char>('0' + (64 - black) / 10),
                           static_cast<char>('0' + (64 - black) % 10), '\0'};
      games.push_back(record);
    }
    dir.write(core::roundFileName(round), core::encodeRoundFile(0, 0, games));
  }
  return reports::buildResultsReport(testing::roundsRead(*state, files));
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr int kHighestRepeated = 9000;

std::string registry(int lines) {
  std::string bytes;
  char line[40];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "%4d Iscritto %06d         \n", 1 + i % kHighestRepeated, i);
    bytes += line;
  }
  return bytes;
}

// The whole export in `dir` on a fresh copy of `numbers`, which must succeed and add a line for
// every new player; its seconds.
double timedExport(testing::TempDir& dir, const std::string& numbers) {
  dir.write("Palvio2.DBA", numbers);
  platform::DataDir files(dir.path());
  platform::StringConsole console;
  int status = 1;
  const double seconds =
      bench::secondsOf([&] { status = session::runInternationalExport(console, files); });
  const platform::ReadResult written = files.readFile("Palvio2.DBA");
  bench::require(status == 0 && files.exists("IntRat.TXT") && written &&
                     written->size() == numbers.size() + kPlayers / 2 * 28,
                 "the export failed or did not number the new players");
  return seconds;
}

void BM_ExportAgainst(benchmark::State& state) {
  testing::TempDir dir;
  const int lines = static_cast<int>(state.range(0));
  dir.write("Risult.TXT", resultsReport(lines));
  const std::string numbers = registry(lines);
  for (auto _ : state) state.SetIterationTime(timedExport(dir, numbers));
}
BENCHMARK(BM_ExportAgainst)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The growth from 100,000 numbers to 1,000,000, timed alternately: the ratio of the medians.
void BM_ExportGrowthTo1000000(benchmark::State& state) {
  testing::TempDir small;
  testing::TempDir large;
  small.write("Risult.TXT", resultsReport(100000));
  large.write("Risult.TXT", resultsReport(1000000));
  const std::string smallNumbers = registry(100000);
  const std::string largeNumbers = registry(1000000);
  std::vector<double> smallTimes;
  std::vector<double> largeTimes;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      largeTimes.push_back(timedExport(large, largeNumbers));
      smallTimes.push_back(timedExport(small, smallNumbers));
    }
  }
  state.counters["ms_100000"] = bench::median(smallTimes) * 1e3;
  state.counters["ms_1000000"] = bench::median(largeTimes) * 1e3;
  state.counters["x_growth"] = bench::median(largeTimes) / bench::median(smallTimes);
}
BENCHMARK(BM_ExportGrowthTo1000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

std::string indexedTable(const std::string& results, const std::string& numbers) {
  intrat::IdRegistry index = intrat::indexIdRegistry(numbers);
  std::string table = intrat::buildInternationalTable(
      results, [&](std::string_view name) { return intrat::internationalNumber(index, name); },
      [](int) {});
  benchmark::DoNotOptimize(intrat::registryWithAddedLines(numbers, index));
  return table;
}

// The literal registry: the file read again for every name, a new line appended to it.
std::string literalTable(const std::string& results, const std::string& path) {
  return intrat::buildInternationalTable(
      results,
      [&](std::string_view name) {
        std::string file = readWhole(path);
        const std::size_t before = file.size();
        const intrat::InternationalNumber number = testing::literalInternationalNumber(file, name);
        if (file.size() != before)
          std::ofstream(path, std::ios::binary | std::ios::app) << file.substr(before);
        return number;
      },
      [](int) {});
}

void BM_IndexedOn2000Numbers(benchmark::State& state) {
  const std::string results = resultsReport();
  const std::string numbers = registry(2000);
  for (auto _ : state) benchmark::DoNotOptimize(indexedTable(results, numbers));
}
BENCHMARK(BM_IndexedOn2000Numbers)->Unit(benchmark::kMillisecond);

// The literal registry against the indexed one, alternately, on three registries of 2,000
// numbers (rotated, so the players sit at other places in each): the ratio of the medians, its
// median and worst. The two must give the same table.
void BM_LiteralAgainstIndexedOn2000Numbers(benchmark::State& state) {
  const std::string results = resultsReport();
  testing::TempDir dir;
  const std::string path = dir.file("Palvio2.DBA");
  std::vector<double> ratios;
  for (auto _ : state) {
    for (int r = 0; r < 3; ++r) {
      std::string numbers = registry(2000);
      const std::size_t cut = numbers.size() / 3 * static_cast<std::size_t>(r);
      const std::size_t lineStart = numbers.find('\n', cut == 0 ? 0 : cut - 1);
      if (r > 0) numbers = numbers.substr(lineStart + 1) + numbers.substr(0, lineStart + 1);
      std::string literal;
      std::string indexed;
      const bench::AlternateTimes times = bench::timeAlternately(
          5,
          [&] {
            dir.write("Palvio2.DBA", numbers);
            literal = literalTable(results, path);
          },
          [&] { indexed = indexedTable(results, numbers); });
      bench::require(literal == indexed && !indexed.empty(),
                     "the two registries give different tables");
      ratios.push_back(bench::median(times.first) / bench::median(times.second));
    }
  }
  state.counters["x_indexed_median"] = bench::median(ratios);
  state.counters["x_indexed_worst"] = bench::smallest(ratios);
}
BENCHMARK(BM_LiteralAgainstIndexedOn2000Numbers)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
