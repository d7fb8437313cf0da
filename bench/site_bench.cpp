// The published site for 300 entrants after 100 rounds, beside writing the two text reports of
// the same tournament: reading and building the site, writing it into an empty web/, and
// refreshing it after one more round and when nothing changed. "x_reports" is each time over
// the time of writing both reports, measured alongside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench_measure.h"
#include "core/tournament_reading.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "platform/subdirectory.h"
#include "reports/both_reports.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"
#include "web/played_tournament.h"
#include "web/publish.h"
#include "web/site.h"

namespace {

using namespace palvio;

struct Tournament {
  testing::TempDir dir;
  platform::DataDir files{dir.path()};
  std::unique_ptr<core::TournamentState> state;
};

// Both reports built and saved, as result entry does.
bool writeBothReports(core::TournamentState& state, platform::DataDir& files) {
  return reports::buildReports(testing::roundsRead(state, files),
                               [&files](std::string_view name, const std::string& bytes) {
                                 return files.replaceFile(name, bytes);
                               });
}

Tournament& tournament() {
  static Tournament* made = [] {
    auto* t = new Tournament;
    testing::TournamentPlan plan;
    plan.entrants = 300;
    plan.rounds = 100;
    plan.shuffledPairings = true;
    plan.withdrawals = {{7, 20}, {150, 60}, {299, 90}};
    t->state = testing::playTournament(plan, t->files);
    return t;
  }();
  return *made;
}

// Runs `work` each iteration and sets x_reports against writing both reports once.
void againstReports(benchmark::State& state, auto&& prepare, auto&& work) {
  Tournament& t = tournament();
  double site = 0;
  double reports = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(t);
    state.ResumeTiming();
    site += bench::secondsOf([&] { work(t); });
    state.PauseTiming();
    reports += bench::secondsOf([&] {
      bench::require(writeBothReports(*t.state, t.files), "the reports could not be saved");
    });
    state.ResumeTiming();
  }
  state.counters["x_reports"] = site / reports;
}

void nothing(Tournament&) {}

void emptySiteFolder(Tournament& t) {
  std::filesystem::remove_all(t.dir.file("web"));
  std::filesystem::create_directory(t.dir.file("web"));
}

void BM_WriteBothReports(benchmark::State& state) {
  Tournament& t = tournament();
  for (auto _ : state)
    bench::require(writeBothReports(*t.state, t.files), "the reports could not be saved");
}
BENCHMARK(BM_WriteBothReports)->Unit(benchmark::kMillisecond);

// One refresh, which must have published the site.
void refresh(Tournament& t) {
  bench::require(
      web::refreshSite(t.files, core::readTournament(t.files, core::TeamMode::kIndividual,
                                                     core::RoundRobinMode::kSwiss)) ==
          web::RefreshOutcome::kRefreshed,
      "the site was not refreshed");
}

// Reading the tournament (standings of every round) and building every file, nothing written.
void BM_BuildSite(benchmark::State& state) {
  againstReports(state, nothing, [](Tournament& t) {
    bench::require(
        !web::buildSite(web::siteInput(core::readTournament(t.files, core::TeamMode::kIndividual,
                                                            core::RoundRobinMode::kSwiss)))
             .empty(),
        "the site has no files");
  });
}
BENCHMARK(BM_BuildSite)->Unit(benchmark::kMillisecond);

// The first `palvio Web`, or a refresh after a round, when every page changes.
void BM_PublishIntoEmptyFolder(benchmark::State& state) {
  againstReports(state, emptySiteFolder, refresh);
}
BENCHMARK(BM_PublishIntoEmptyFolder)->Unit(benchmark::kMillisecond);

// A refresh that finds every file already holding its bytes.
void BM_RefreshUnchanged(benchmark::State& state) {
  Tournament& t = tournament();
  emptySiteFolder(t);
  refresh(t);
  againstReports(state, nothing, refresh);
}
BENCHMARK(BM_RefreshUnchanged)->Unit(benchmark::kMillisecond);

// After result entry of round 100 with the site of round 99 in place: what the interactive
// run adds to a confirmed round (every page that changed replaced, two new ones).
void BM_RefreshAfterOneMoreRound(benchmark::State& state) {
  Tournament& t = tournament();
  const std::string lastRound = t.dir.read("Turno.100");
  std::filesystem::remove(t.dir.file("Turno.100"));
  emptySiteFolder(t);
  refresh(t);
  std::filesystem::remove_all(t.dir.file("web99"));
  std::filesystem::rename(t.dir.file("web"), t.dir.file("web99"));
  t.dir.write("Turno.100", lastRound);
  againstReports(
      state,
      [](Tournament& t) {
        std::filesystem::remove_all(t.dir.file("web"));
        std::filesystem::copy(t.dir.file("web99"), t.dir.file("web"));
      },
      refresh);
}
BENCHMARK(BM_RefreshAfterOneMoreRound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
