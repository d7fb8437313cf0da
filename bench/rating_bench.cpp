// The whole rating run (CalcRat) on a tournament of 300 players with 50 games each: against a
// database of 100,000 players with the run's own searches, and against 2,000 players with the
// literal searches (every look-up and every line of the new database read straight from the
// files) beside the fast ones, with how many times slower the literal run is.
//
// Peak memory is the process's maximum resident set (getrusage), with the figure before the
// first run (the input files just made) beside it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "rating/literal_search.h"
#include "rating/rating_run.h"

namespace {

constexpr int kPlayers = 300;
constexpr int kGames = 50;
constexpr int kNewcomers = 30;

class FixedMemory final : public palvio::platform::MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override { return 1u << 30; }
};

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string playerKey(int i) {
  char key[32];
  std::snprintf(key, sizeof key, "Giocatore %06d", i);
  return key;
}

// The first 28 characters of a player's database line, as the roster carries them.
std::string rosterName(const std::string& key, char letter) {
  std::string name = key;
  name.resize(22, ' ');
  name += letter;
  name += " TAG  ";
  return name;
}

char letterOf(int i) {
  static const char letters[] = "ABCMIABCMAP";
  return i % 97 == 0 ? 'S' : letters[i % 11];
}

std::string databaseBytes(int players, std::mt19937& random) {
  std::string bytes = "Ultimo Torneo : Campionato 1998\r\n\r\n";
  bytes.reserve(static_cast<std::size_t>(players) * 63 + 64);
  for (int i = 0; i < players; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%-22s%c TAG  %4d  %4d   %+4d    %02d/%02d/%d\r\n",
                  playerKey(i).c_str(), letterOf(i), static_cast<int>(random() % 2400),
                  static_cast<int>(16 + random() % 200), static_cast<int>(random() % 61) - 30,
                  static_cast<int>(1 + random() % 28), static_cast<int>(1 + random() % 12),
                  static_cast<int>(1995 + random() % 4));
    bytes += line;
  }
  return bytes;
}

// 50 rounds of random pairings of the 300 players; players 0-29 are newcomers, the others
// are taken from the first players of the database (never an S player).
std::string ratingReportBytes(std::mt19937& random) {
  std::vector<std::string> names;
  for (int i = 0, known = 1; i < kPlayers; ++i) {
    if (i < kNewcomers) {
      names.push_back(rosterName("Esordiente " + std::to_string(i), ' '));
      continue;
    }
    while (letterOf(known) == 'S') ++known;
    names.push_back(rosterName(playerKey(known), letterOf(known)));
    ++known;
  }
  std::vector<std::string> games(kPlayers);
  std::vector<int> order(kPlayers);
  std::iota(order.begin(), order.end(), 0);
  for (int round = 0; round < kGames; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < kPlayers; i += 2) {
      const int a = order[i];
      const int b = order[i + 1];
      const int diff = static_cast<int>(random() % 81) - 40;
      char line[80];
      std::snprintf(line, sizeof line, "   %s  : %+2d\r\n", names[b].c_str(), diff);
      games[a] += line;
      std::snprintf(line, sizeof line, "   %s  : %+2d\r\n", names[a].c_str(), -diff);
      games[b] += line;
    }
  }
  const std::string separator(43, '-');
  std::string report = "Torneo di Ravenna 1999\r\n\r\nNumero Partecipanti : 300\r\n\r\n";
  for (int i = 0; i < kPlayers; ++i)
    report += separator + "\r\n" + names[i] + "  \r\n" + separator + "\r\n" + games[i] + separator +
              "\r\n\r\n\r\n";
  return report;
}

// A directory with Rating.TXT and a master copy of the database, laid in place before each run.
struct RunDirectory {
  palvio::testing::TempDir dir;
  std::string master;

  explicit RunDirectory(int databasePlayers) {
    std::mt19937 random(1999);
    dir.write("Rating.TXT", ratingReportBytes(random));
    dir.write("master.dba", databaseBytes(databasePlayers, random));
    master = dir.file("master.dba");
  }

  void reset() const {
    std::filesystem::copy_file(master, dir.file("Palvio.DBA"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir.file("Palvio.DBK"));
  }

  // One whole run; its exit status.
  int run(const palvio::rating::SearchMethods& methods) const {
    palvio::platform::DataDir files(dir.path());
    palvio::platform::StringConsole console("20021999");
    FixedMemory memory;
    return palvio::rating::runRatingCalculation(console, files, memory, methods);
  }
};

void BM_RatingRun(benchmark::State& state) {
  const RunDirectory directory(static_cast<int>(state.range(0)));
  static const double baseline = peakResidentMegabytes();
  for (auto _ : state) {
    state.PauseTiming();
    directory.reset();
    state.ResumeTiming();
    if (directory.run({}) != 0) state.SkipWithError("the run failed");
  }
  state.counters["peak_rss_MB"] = peakResidentMegabytes();
  state.counters["rss_before_runs_MB"] = baseline;
}
BENCHMARK(BM_RatingRun)->Arg(100000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RatingRunLiteral(benchmark::State& state) {
  const RunDirectory directory(static_cast<int>(state.range(0)));
  double literalSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    directory.reset();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (directory.run(palvio::testing::literalSearchMethods()) != 0)
      state.SkipWithError("the run failed");
    literalSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The fast run on the same files, after the timed loop.
  directory.reset();
  const auto start = std::chrono::steady_clock::now();
  directory.run({});
  const double fastSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["times_slower"] =
      literalSeconds / static_cast<double>(state.iterations()) / fastSeconds;
}
BENCHMARK(BM_RatingRunLiteral)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
