// Both reports for 300 entrants after 100 rounds, beside the time it takes just to read the
// 100 round files once. Each report reads every round file once; building, saving and the
// two together are measured apart. The comparison runs on three tournaments played from
// different seeds; every reading, building and saving timed must succeed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <numeric>
#include <random>

#include "bench_measure.h"
#include "core/round_file.h"
#include "core/tournament_state.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "reports/both_reports.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"

namespace {

using namespace palvio;

constexpr int kEntrants = 300;
constexpr int kRounds = 100;

struct Tournament {
  testing::TempDir dir;
  platform::DataDir files{dir.path()};
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
};

std::string twoDigits(int value) {
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

constexpr std::uint32_t kSeeds[] = {1997, 1998, 1999};

Tournament& tournament(std::uint32_t seed = kSeeds[0]) {
  static std::map<std::uint32_t, Tournament*> made;
  Tournament*& t = made[seed];
  if (t == nullptr) {
    t = new Tournament;
    auto& state = *t->state;
    state.tournamentName.fill(' ');
    state.tournamentName.back() = '\0';
    state.entrantCount = kEntrants;
    state.currentRound = kRounds;
    std::mt19937 random(seed);
    for (int p = 0; p < kEntrants; ++p) {
      auto& slot = state.roster[static_cast<std::size_t>(p)] = core::blankEntrantName();
      const std::string name = "Giocatore " + std::to_string(p) + " Cognome";
      name.copy(slot.text.data(), name.size());
      state.ranking[static_cast<std::size_t>(p)] = {static_cast<std::int16_t>(p % 40), 12, 0, 80, 4,
                                                    static_cast<std::int16_t>(p)};
    }
    state.withdrawals.count = 3;
    state.withdrawals.entries[0] = {7, 20};
    state.withdrawals.entries[1] = {150, 60};
    state.withdrawals.entries[2] = {299, 90};
    std::vector<int> order(kEntrants);
    std::iota(order.begin(), order.end(), 0);
    for (int round = 1; round <= kRounds; ++round) {
      std::shuffle(order.begin(), order.end(), random);
      std::vector<core::PairingRecord> games;
      for (std::size_t g = 0; g < kEntrants / 2; ++g) {
        auto record = core::newPairingRecord(static_cast<std::int16_t>(order[2 * g]),
                                             static_cast<std::int16_t>(order[2 * g + 1]));
        const int black = std::uniform_int_distribution(0, 64)(random);
        twoDigits(black).copy(record.blackDiscs.data(), 2);
        twoDigits(64 - black).copy(record.whiteDiscs.data(), 2);
        games.push_back(record);
      }
      t->dir.write(core::roundFileName(round),
                   core::encodeRoundFile(0, 0, games, std::vector<core::RoundScore>(kEntrants)));
    }
  }
  return *t;
}

void readRoundFilesOnce(Tournament& t) {
  for (int round = 1; round <= kRounds; ++round)
    bench::require(static_cast<bool>(t.files.readFile(core::roundFileName(round))),
                   "a round file could not be read");
}

void BM_ReadRoundFilesOnce(benchmark::State& state) {
  Tournament& t = tournament();
  for (auto _ : state) readRoundFilesOnce(t);
}
BENCHMARK(BM_ReadRoundFilesOnce)->Unit(benchmark::kMillisecond);

// Building the texts, without saving them.
void BM_BuildRatingReport(benchmark::State& state) {
  Tournament& t = tournament();
  for (auto _ : state)
    benchmark::DoNotOptimize(reports::buildRatingReport(testing::roundsRead(*t.state, t.files)));
}
BENCHMARK(BM_BuildRatingReport)->Unit(benchmark::kMillisecond);

void BM_BuildResultsReport(benchmark::State& state) {
  Tournament& t = tournament();
  for (auto _ : state)
    benchmark::DoNotOptimize(reports::buildResultsReport(testing::roundsRead(*t.state, t.files)));
}
BENCHMARK(BM_BuildResultsReport)->Unit(benchmark::kMillisecond);

// Only the durable replacement of the two files, texts already built: what saving costs on
// this disk, whatever the reports hold.
void BM_SaveBothTexts(benchmark::State& state) {
  Tournament& t = tournament();
  const std::string rating = reports::buildRatingReport(testing::roundsRead(*t.state, t.files));
  const std::string results = reports::buildResultsReport(testing::roundsRead(*t.state, t.files));
  for (auto _ : state)
    bench::require(t.files.replaceFile(reports::kRatingReportFile, rating) &&
                       t.files.replaceFile(reports::kResultsReportFile, results),
                   "a report could not be saved");
}
BENCHMARK(BM_SaveBothTexts)->Unit(benchmark::kMillisecond);

// Both texts built from one reading of the round files, nothing saved.
void BM_BuildBothReports(benchmark::State& state) {
  Tournament& t = tournament();
  for (auto _ : state) {
    testing::roundsRead(*t.state, t.files);
    benchmark::DoNotOptimize(reports::buildRatingReport(*t.state));
    benchmark::DoNotOptimize(reports::buildResultsReport(*t.state));
  }
}
BENCHMARK(BM_BuildBothReports)->Unit(benchmark::kMillisecond);

// Both texts as a command builds them now: from the rounds the tournament holds, the standings
// after the last one computed for Risult.TXT, each let go before the next; no file read,
// nothing saved.
void BM_BuildBothReportsFromHeldRounds(benchmark::State& state) {
  Tournament& t = tournament();
  testing::roundsRead(*t.state, t.files);
  // Handed over one at a time, as to the command's saver.
  const reports::ReportSink kept = [](std::string_view, const std::string& bytes) {
    benchmark::DoNotOptimize(bytes.data());
    return !bytes.empty();
  };
  for (auto _ : state)
    bench::require(reports::buildReports(*t.state, kept), "a report came out empty");
}
BENCHMARK(BM_BuildBothReportsFromHeldRounds)->Unit(benchmark::kMillisecond);

// Both texts built from one reading, against one reading of the round files, alternately on
// three tournaments: the ratio of the medians, its median and worst. Saving is measured apart
// (BM_SaveBothTexts): its fsyncs are the disk's floor, not the building's. The texts built
// must be those each report builds reading the files on its own.
void BM_BuildBothAgainstReading(benchmark::State& state) {
  std::vector<double> ratios;
  for (auto _ : state) {
    for (const std::uint32_t seed : kSeeds) {
      Tournament& t = tournament(seed);
      const std::string rating = reports::buildRatingReport(testing::roundsRead(*t.state, t.files));
      const std::string results = reports::buildResultsReport(*t.state);
      bench::require(!rating.empty() && !results.empty(), "a report came out empty");
      const bench::AlternateTimes times = bench::timeAlternately(
          51,
          [&] {
            testing::roundsRead(*t.state, t.files);
            benchmark::DoNotOptimize(reports::buildRatingReport(*t.state));
            benchmark::DoNotOptimize(reports::buildResultsReport(*t.state));
          },
          [&] { readRoundFilesOnce(t); });
      ratios.push_back(bench::median(times.first) / bench::median(times.second));
    }
  }
  state.counters["x_reading_median"] = bench::median(ratios);
  state.counters["x_reading_worst"] = bench::largest(ratios);
}
BENCHMARK(BM_BuildBothAgainstReading)->Iterations(1)->Unit(benchmark::kMillisecond);

// Both reports built and saved, as result entry does.
bool writeBothReports(core::TournamentState& state, platform::DataDir& files) {
  return reports::buildReports(testing::roundsRead(state, files),
                               [&files](std::string_view name, const std::string& bytes) {
                                 return files.replaceFile(name, bytes);
                               });
}

// Rating.TXT then Risult.TXT as result entry writes them: one reading, each file replaced
// durably.
void BM_WriteBothReports(benchmark::State& state) {
  Tournament& t = tournament();
  for (auto _ : state)
    bench::require(writeBothReports(*t.state, t.files), "the reports could not be saved");
}
BENCHMARK(BM_WriteBothReports)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
