// The international export of a 300-player, 15-round Swiss tournament against a registry of
// 100,000 numbers, whole run with its files; and the indexed registry beside the literal one
// (the registry reread for every name) on 2,000 numbers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>

#include "core/round_file.h"
#include "core/tournament_state.h"
#include "fixtures/temp_dir.h"
#include "intrat/id_registry.h"
#include "intrat/international_table.h"
#include "intrat/intrat_run.h"
#include "intrat/literal_registry.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "reports/results_report.h"

namespace {

using namespace palvio;

constexpr int kPlayers = 300;
constexpr int kRounds = 15;

std::string playerName(int p) {
  char name[32];
  // Even players are in the registry already (under another case), odd ones are new.
  std::snprintf(name, sizeof name, p % 2 == 0 ? "ISCRITTO %06d" : "Esordiente %03d", p * 7);
  return name;
}

// Risult.TXT as the tournament writes it.
std::string resultsReport() {
  testing::TempDir dir;
  platform::DataDir files(dir.path());
  auto state = std::make_unique<core::TournamentState>();
  state->tournamentName.fill(' ');
  state->tournamentName.back() = '\0';
  state->entrantCount = kPlayers;
  state->currentRound = kRounds;
  for (int p = 0; p < kPlayers; ++p) {
    auto& slot = state->roster[static_cast<std::size_t>(p)] = core::blankEntrantName();
    playerName(p).copy(slot.text.data(), 29);
    state->ranking[static_cast<std::size_t>(p)].entrant = static_cast<std::int16_t>(p);
  }
  std::mt19937 random(8);
  std::vector<int> order(kPlayers);
  std::iota(order.begin(), order.end(), 0);
  for (int round = 1; round <= kRounds; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    std::vector<core::PairingRecord> games;
    for (int g = 0; g < kPlayers / 2; ++g) {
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
  return reports::buildResultsReport(*state, files);
}

std::string registry(int lines) {
  std::string bytes;
  char line[40];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "%4d Iscritto %06d         \n", 1 + i % 9999, i);
    bytes += line;
  }
  return bytes;
}

void BM_ExportAgainst100000Numbers(benchmark::State& state) {
  testing::TempDir dir;
  platform::DataDir files(dir.path());
  dir.write("Risult.TXT", resultsReport());
  const std::string numbers = registry(100000);
  for (auto _ : state) {
    state.PauseTiming();
    dir.write("Palvio2.DBA", numbers);
    platform::StringConsole console;
    state.ResumeTiming();
    benchmark::DoNotOptimize(intrat::runInternationalExport(console, files));
  }
}
BENCHMARK(BM_ExportAgainst100000Numbers)->Unit(benchmark::kMillisecond);

std::string indexedTable(const std::string& results, const std::string& numbers) {
  intrat::IdRegistry index = intrat::indexIdRegistry(numbers);
  std::string table = intrat::buildInternationalTable(
      results, [&](std::string_view name) { return intrat::internationalNumber(index, name); },
      [](int) {});
  benchmark::DoNotOptimize(intrat::registryWithAddedLines(numbers, index));
  return table;
}

std::string literalTable(const std::string& results, const std::string& numbers) {
  std::string file = numbers;
  return intrat::buildInternationalTable(
      results,
      [&](std::string_view name) { return testing::literalInternationalNumber(file, name); },
      [](int) {});
}

double secondsOf(auto&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_IndexedOn2000Numbers(benchmark::State& state) {
  const std::string results = resultsReport();
  const std::string numbers = registry(2000);
  for (auto _ : state) benchmark::DoNotOptimize(indexedTable(results, numbers));
}
BENCHMARK(BM_IndexedOn2000Numbers)->Unit(benchmark::kMillisecond);

// "x_indexed": this time over the indexed registry's on the same input, measured alongside.
void BM_LiteralOn2000Numbers(benchmark::State& state) {
  const std::string results = resultsReport();
  const std::string numbers = registry(2000);
  double literal = 0;
  double indexed = 0;
  for (auto _ : state) {
    literal += secondsOf([&] { benchmark::DoNotOptimize(literalTable(results, numbers)); });
    state.PauseTiming();
    indexed += secondsOf([&] { benchmark::DoNotOptimize(indexedTable(results, numbers)); });
    state.ResumeTiming();
  }
  state.counters["x_indexed"] = literal / indexed;
}
BENCHMARK(BM_LiteralOn2000Numbers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
