// The published site for 300 entrants after 100 rounds, beside writing the two text reports of
// the same tournament: reading and building the site, writing it into an empty web/, and
// refreshing it after one more round and when nothing changed. "x_reports" is each time over
// the time of writing both reports, measured alongside. Then the site of 300 entrants after 25
// to 999 rounds, whose cost should grow with the rounds and no faster, and confirming the last
// of 999 rounds with the site published beside confirming it without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench_measure.h"
#include "core/round_file.h"
#include "core/tournament_reading.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "platform/subdirectory.h"
#include "reports/both_reports.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"
#include "session/site_publishing.h"
#include "session/tournament_update.h"
#include "standings/standings.h"
#include "web/played_tournament.h"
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

// One refresh as the first of a run makes it (every page built and compared), which must have
// published the site.
void refresh(Tournament& t) {
  session::PublishedSite unknown;
  bench::require(session::refreshSite(t.files,
                                      core::readTournament(t.files, core::TeamMode::kIndividual,
                                                           core::RoundRobinMode::kSwiss),
                                      unknown) == session::RefreshOutcome::kRefreshed,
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

// 300 entrants after 999 rounds; the smaller cases take its first rounds.
Tournament& longTournament() {
  static Tournament* made = [] {
    auto* t = new Tournament;
    testing::TournamentPlan plan;
    plan.entrants = 300;
    plan.rounds = core::kMaxRounds;
    plan.shuffledPairings = true;
    plan.withdrawals = {{7, 200}, {150, 600}, {299, 900}};
    t->state = testing::playTournament(plan, t->files);
    return t;
  }();
  return *made;
}

core::Tournament firstRoundsOf(Tournament& t, int rounds) {
  core::Tournament value =
      core::readTournament(t.files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss);
  value.rounds.resize(static_cast<std::size_t>(rounds));
  value.lastRound = static_cast<std::int16_t>(rounds);
  return value;
}

void perRound(benchmark::State& state, int rounds) {
  state.counters["per_round"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * rounds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The standings of every round, as the site takes them: one pass over the rounds.
void BM_SiteStandingsOfRounds(benchmark::State& state) {
  const auto rounds = static_cast<int>(state.range(0));
  const core::Tournament value = firstRoundsOf(longTournament(), rounds);
  for (auto _ : state) {
    const web::SiteInput input = web::siteInput(value);
    bench::require(input.rounds.size() == static_cast<std::size_t>(rounds) &&
                       !input.rounds.back().ranking.empty(),
                   "the site lacks the standings of a round");
  }
  perRound(state, rounds);
}
BENCHMARK(BM_SiteStandingsOfRounds)
    ->Arg(25)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(999)
    ->Unit(benchmark::kMillisecond);

// Every file of the site built from the tournament value, nothing written.
void BM_SiteOfRounds(benchmark::State& state) {
  const auto rounds = static_cast<int>(state.range(0));
  const core::Tournament value = firstRoundsOf(longTournament(), rounds);
  for (auto _ : state)
    bench::require(!web::buildSite(web::siteInput(value)).empty(), "the site has no files");
  perRound(state, rounds);
}
BENCHMARK(BM_SiteOfRounds)
    ->Arg(25)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(999)
    ->Unit(benchmark::kMillisecond);

// `palvio Web` after 999 rounds, into an empty web/.
void BM_PublishAfter999Rounds(benchmark::State& state) {
  Tournament& t = longTournament();
  for (auto _ : state) {
    state.PauseTiming();
    emptySiteFolder(t);
    state.ResumeTiming();
    refresh(t);
  }
}
BENCHMARK(BM_PublishAfter999Rounds)->Unit(benchmark::kMillisecond);

// What confirming round 999 does once its scores are typed: its standings, its round file,
// both reports.
void confirmLastRound(Tournament& t, const core::Tournament& before) {
  core::TournamentState& s = *t.state;
  static_cast<core::Tournament&>(s) = before;
  const standings::Standings after = standings::computeStandings(s, s.currentRound, s.pairings);
  const std::string roundFile = core::roundFileBytes(s, after.roundScores);
  bench::require(t.files.replaceFile(core::roundFileName(s.currentRound), roundFile),
                 "the round file could not be saved");
  session::takeStoredRound(s, s.currentRound, roundFile);
  session::keepReportsTrue(s, t.files);
}

// Confirming round 999 with web/ (the site of round 999 paired, not confirmed, in place, and
// what the run kept of it, as the pairing's refresh left them) ÷ the same without web/,
// alternately; "x" is the ratio of the medians.
void BM_ConfirmWithSiteAgainstWithout(benchmark::State& state) {
  Tournament& t = longTournament();
  const core::Tournament confirmed =
      core::readTournament(t.files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss);
  core::Tournament paired = confirmed;
  {
    core::RoundOnFile& last = paired.rounds.back();
    core::TournamentState unconfirmed = *t.state;
    for (core::PairingRecord& record : unconfirmed.pairings)
      core::encodeGameResult(core::GameResult::notEntered(), record);
    last = core::parseRound(core::roundFileBytes(unconfirmed, {}), paired);
  }
  // What the run knows after the pairing's refresh: the folder and the site it was built from.
  // The folder is as that refresh left it over the site of round 998, the old contents of the
  // pages it replaced kept as their spares.
  std::filesystem::remove_all(t.dir.file("web-paired"));
  std::filesystem::remove_all(t.dir.file("web"));
  std::filesystem::create_directory(t.dir.file("web"));
  session::PublishedSite pairedSite;
  core::Tournament before = confirmed;
  before.rounds.pop_back();
  before.lastRound = static_cast<std::int16_t>(before.rounds.size());
  for (const core::Tournament* shown : {&before, &paired})
    bench::require(
        session::refreshSite(t.files, *shown, pairedSite) == session::RefreshOutcome::kRefreshed,
        "the site could not be published");
  std::filesystem::rename(t.dir.file("web"), t.dir.file("web-paired"));
  std::vector<double> with;
  std::vector<double> without;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(t.dir.file("web"));
    without.push_back(bench::secondsOf([&] { confirmLastRound(t, paired); }));
    std::filesystem::copy(t.dir.file("web-paired"), t.dir.file("web"));
    session::PublishedSite published = pairedSite;
    state.ResumeTiming();
    with.push_back(bench::secondsOf([&] {
      confirmLastRound(t, paired);
      bench::require(
          session::refreshSite(t.files, *t.state, published) == session::RefreshOutcome::kRefreshed,
          "the site was not refreshed");
    }));
  }
  std::filesystem::remove_all(t.dir.file("web"));
  state.counters["with_ms"] = bench::median(with) * 1e3;
  state.counters["without_ms"] = bench::median(without) * 1e3;
  state.counters["x"] = bench::median(with) / bench::median(without);
}
BENCHMARK(BM_ConfirmWithSiteAgainstWithout)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
