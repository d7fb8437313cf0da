// The whole rating run (CalcRat) on a tournament of 300 players with 50 games each, 30 of them
// newcomers and the others spread through the database, whose lines are valid (61 columns),
// with players inactive for more than a year among them, so the run marks them P:
// - against 100,000 and 2,000 database players, timed, with the run's own memory;
// - against 2,000, beside the literal file-driven run (every look-up opens its file and reads
//   it from the start, every intake reads the report anew, every line of the new database is
//   chosen by reading the merge file again), timed alternately, on several tournaments: the
//   ratio of the medians, its median and worst; both must write the same Palvio.DBA;
// - the whole program run as a process against 2,000 players beside its floor: the program
//   started and ended (palvio --version) and the files every run must read and store durably
//   (and beside the floor of the run before the database had a history, for the earlier
//   figures);
// - the time per database line at 1,000,000 players beside that at 100,000, alternately;
// - a run whose newcomers never converge (two more newcomers who met only each other: 100
//   passes) beside the same tournament without them, timed alternately;
// - against 1,000,000 and 3,000,000 database players, with the previous run's Palvio.DBK
//   there too: the run's memory beside the database file's size.
// Every run timed must succeed and write the database it should; a benchmark whose run fails
// ends the program with status 1.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "fixtures/temp_dir.h"
#include "platform/clock.h"
#include "platform/file_group.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "program_run.h"
#include "rating/literal_search.h"
#include "session/rating_run.h"

namespace palvio::bench {
namespace {

constexpr int kPlayers = 298;  // two places left for the pair of newcomers who never converge
constexpr int kGames = 50;
constexpr int kNewcomers = 30;

class FixedMemory final : public platform::MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override { return 1u << 30; }
};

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
  name += " TAG ";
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
    // 61 columns, the year from column 57: a player last seen before 1998 is inactive in 1999.
    std::snprintf(line, sizeof line, "%-22s%c TAG   %4d  %4d   %+4d    %02d/%02d/%d\r\n",
                  playerKey(i).c_str(), letterOf(i), static_cast<int>(random() % 2400),
                  static_cast<int>(16 + random() % 200), static_cast<int>(random() % 61) - 30,
                  static_cast<int>(1 + random() % 28), static_cast<int>(1 + random() % 12),
                  static_cast<int>(1995 + random() % 4));
    bytes += line;
  }
  return bytes;
}

void appendGame(std::vector<std::string>& games, const std::vector<std::string>& names,
                std::size_t a, std::size_t b, int diff) {
  char line[80];
  std::snprintf(line, sizeof line, "   %s  : %+2d\r\n", names[b].c_str(), diff);
  games[a] += line;
  std::snprintf(line, sizeof line, "   %s  : %+2d\r\n", names[a].c_str(), -diff);
  games[b] += line;
}

// 50 rounds of random pairings of the 298 players; players 0-29 are newcomers, the others are
// database players spread evenly through it (never an S player). With `lonePair`, two more
// newcomers who met only each other, once, by 20 discs.
std::string ratingReportBytes(int databasePlayers, std::mt19937& random, bool lonePair) {
  std::vector<std::string> names;
  for (int i = 0; i < kPlayers; ++i) {
    if (i < kNewcomers) {
      names.push_back(rosterName("Esordiente " + std::to_string(i), ' '));
      continue;
    }
    int known = (i - kNewcomers) * (databasePlayers / (kPlayers - kNewcomers)) +
                static_cast<int>(random() % 7);
    while (letterOf(known) == 'S') ++known;
    names.push_back(rosterName(playerKey(known), letterOf(known)));
  }
  std::vector<std::string> games(kPlayers);
  std::vector<std::size_t> order(kPlayers);
  std::iota(order.begin(), order.end(), 0);
  for (int round = 0; round < kGames; ++round) {
    std::shuffle(order.begin(), order.end(), random);
    for (std::size_t i = 0; i < kPlayers; i += 2)
      appendGame(games, names, order[i], order[i + 1], static_cast<int>(random() % 81) - 40);
  }
  if (lonePair) {
    names.push_back(rosterName("Esordiente solo A", ' '));
    names.push_back(rosterName("Esordiente solo B", ' '));
    games.resize(names.size());
    appendGame(games, names, kPlayers, kPlayers + 1, 20);
  }
  const std::string separator(43, '-');
  std::string report =
      "Torneo di Ravenna 1999\r\n\r\nNumero Partecipanti : " + std::to_string(names.size()) +
      "\r\n\r\n";
  for (std::size_t i = 0; i < names.size(); ++i)
    report += separator + "\r\n" + names[i] + "  \r\n" + separator + "\r\n" + games[i] + separator +
              "\r\n\r\n\r\n";
  return report;
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The literal run's look-up: the file opened and read from its start for every search.
class FileDrivenLookup final : public rating::LookupFile {
 public:
  FileDrivenLookup(std::string path, const std::string& bytes, bool hasHeader)
      : path_(std::move(path)), hasHeader_(hasHeader) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  std::optional<std::string_view> playerLine(std::string_view key) override {
    return reread().playerLine(key);
  }
  std::optional<std::string_view> ratingLine(std::string_view key) override {
    return reread().ratingLine(key);
  }
  std::string releaseBytes() override { return readWhole(path_); }

 private:
  testing::LiteralLookupFile& reread() {
    current_ = std::make_unique<testing::LiteralLookupFile>(readWhole(path_), hasHeader_);
    return *current_;
  }
  std::string path_;
  bool hasHeader_;
  std::unique_ptr<testing::LiteralLookupFile> current_;
};

// The literal run: file-driven look-ups, the report read at every intake, the new database
// chosen line by line from the merge file on disk.
rating::SearchMethods fileDrivenMethods(const std::string& directory) {
  rating::SearchMethods methods = testing::literalSearchMethods();
  methods.openLookup = [directory](std::string bytes, bool hasHeader) {
    return std::make_unique<FileDrivenLookup>(
        directory + (hasHeader ? "/literal-Palvio.DBA" : "/literal-Temp.DBA"), bytes, hasHeader);
  };
  methods.orderDatabase = [directory](const std::vector<std::string_view>& mergeLines,
                                      std::string_view header) {
    const std::string mergePath = directory + "/literal-DBA.TMP";
    {
      std::ofstream merge(mergePath, std::ios::binary);
      for (std::string_view line : mergeLines) merge << line << "\r\n";
    }
    rating::DatabaseImage image;
    image.bytes = header;
    for (int group = 0; group < rating::kDatabaseGroups; ++group) {
      long previous = 100000;
      std::string line;
      while (testing::literalTakeNextByRating(line, previous, image.bytes, group,
                                              readWhole(mergePath))) {
        image.bytes += line + "\r\n";
        ++image.lineCount;
      }
    }
    return image;
  };
  return methods;
}

// A directory with Rating.TXT and a master copy of the database (and, when asked, of the
// previous run's backup), laid in place before each run.
struct RunDirectory {
  testing::TempDir dir;
  std::string master;
  std::string previousBackup;
  std::size_t databaseBytesSize = 0;
  std::size_t databaseLines = 0;

  RunDirectory(int databasePlayers, std::uint32_t seed, bool lonePair = false,
               bool withBackup = false) {
    std::mt19937 random(seed);
    const std::string database = databaseBytes(databasePlayers, random);
    databaseBytesSize = database.size();
    databaseLines = static_cast<std::size_t>(databasePlayers);
    dir.write("Rating.TXT", ratingReportBytes(databasePlayers, random, lonePair));
    dir.write("master.dba", database);
    master = dir.file("master.dba");
    if (withBackup) {
      // The backup of the run before: the same players under an older header.
      dir.write("master.dbk", "Ultimo Torneo : Campionato 1997" + database.substr(31));
      previousBackup = dir.file("master.dbk");
    }
  }

  void reset() const {
    std::filesystem::copy_file(master, dir.file("Palvio.DBA"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir.file("Palvio.DBK"));
    if (!previousBackup.empty()) std::filesystem::copy_file(previousBackup, dir.file("Palvio.DBK"));
  }

  // One whole run from fresh files, which must succeed.
  void run(const rating::SearchMethods& methods) const {
    reset();
    platform::DataDir files(dir.path());
    platform::StringConsole console("20021999");
    FixedMemory memory;
    require(session::runRatingCalculation(console, files, memory, methods) == 0 &&
                console.output().find("Calcolo Rating Completato!") != std::string::npos,
            "the rating run failed");
  }

  // One whole run from fresh files, which must succeed, timed without the laying of the
  // files: wall-clock and processor seconds.
  std::pair<double, double> timedRun(const rating::SearchMethods& methods) const {
    reset();
    platform::DataDir files(dir.path());
    platform::StringConsole console("20021999");
    FixedMemory memory;
    int status = 1;
    const double processor = processorSeconds();
    const double wall =
        secondsOf([&] { status = session::runRatingCalculation(console, files, memory, methods); });
    const double processorUsed = processorSeconds() - processor;
    require(status == 0, "the rating run failed");
    return {wall, processorUsed};
  }

  std::string database() const { return readWhole(dir.file("Palvio.DBA")); }
};

// The database a run of ours writes, checked for what the tournament must do to it: players
// inactive for more than a year marked P (more P lines than before), the tournament named in
// its header.
std::string expectedDatabase(const RunDirectory& directory) {
  directory.run({});
  const std::string written = directory.database();
  const auto inactive = [](const std::string& bytes) {
    std::size_t count = 0;
    for (std::size_t line = bytes.find("\r\n"); line != std::string::npos;
         line = bytes.find("\r\n", line + 2))
      if (line + 2 + 22 < bytes.size() && bytes[line + 2 + 22] == 'P') ++count;
    return count;
  };
  require(written.rfind("Ultimo Torneo : Torneo di Ravenna 1999\r\n", 0) == 0,
          "the new database does not name the tournament");
  require(inactive(written) > inactive(readWhole(directory.master)),
          "no inactive player was marked P");
  return written;
}

// `first` and `second` run alternately, `rounds` times each; every run must write `expected`
// (when given).
AlternateTimes runAlternately(int rounds, const RunDirectory& first,
                              const rating::SearchMethods& firstMethods, const RunDirectory& second,
                              const rating::SearchMethods& secondMethods,
                              const std::string* expected = nullptr) {
  AlternateTimes times;
  for (int i = 0; i < rounds; ++i) {
    const auto [firstWall, firstProcessor] = first.timedRun(firstMethods);
    times.first.push_back(firstWall);
    times.firstProcessor.push_back(firstProcessor);
    if (expected) require(first.database() == *expected, "the two runs wrote different databases");
    const auto [secondWall, secondProcessor] = second.timedRun(secondMethods);
    times.second.push_back(secondWall);
    times.secondProcessor.push_back(secondProcessor);
    if (expected) require(second.database() == *expected, "the two runs wrote different databases");
  }
  return times;
}

double megabytes(std::size_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// What the run printed.
std::string runOutput(const RunDirectory& directory) {
  directory.reset();
  platform::DataDir files(directory.dir.path());
  platform::StringConsole console("20021999");
  FixedMemory memory;
  require(session::runRatingCalculation(console, files, memory, {}) == 0, "the rating run failed");
  return console.output();
}

// The run, timed, with the memory of one run and the database's size.
void BM_RatingRun(benchmark::State& state) {
  const RunDirectory directory(static_cast<int>(state.range(0)), 1999);
  const double memory = memoryOfMegabytes([&] { directory.run({}); });
  for (auto _ : state) {
    state.PauseTiming();
    directory.reset();
    state.ResumeTiming();
    platform::DataDir files(directory.dir.path());
    platform::StringConsole console("20021999");
    FixedMemory fixed;
    require(session::runRatingCalculation(console, files, fixed, {}) == 0, "the rating run failed");
  }
  state.counters["run_memory_MB"] = memory;
  state.counters["database_MB"] = megabytes(directory.databaseBytesSize);
}
BENCHMARK(BM_RatingRun)->Arg(100000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Literal against ours on 2,000 players, alternately, on three tournaments; both write the
// same database.
void BM_LiteralAgainstOurs(benchmark::State& state) {
  constexpr int kTournaments = 3;
  constexpr int kRounds = 3;
  std::vector<double> ratios;
  std::vector<double> processorRatios;
  std::vector<double> literalMedians;
  std::vector<double> oursMedians;
  std::vector<double> oursProcessorMedians;
  for (auto _ : state) {
    for (int t = 0; t < kTournaments; ++t) {
      const RunDirectory directory(2000, 1999 + static_cast<std::uint32_t>(t));
      const std::string expected = expectedDatabase(directory);
      const rating::SearchMethods literal = fileDrivenMethods(directory.dir.path());
      const AlternateTimes times =
          runAlternately(kRounds, directory, literal, directory, {}, &expected);
      literalMedians.push_back(median(times.first));
      oursMedians.push_back(median(times.second));
      oursProcessorMedians.push_back(median(times.secondProcessor));
      ratios.push_back(median(times.first) / median(times.second));
      processorRatios.push_back(median(times.firstProcessor) / median(times.secondProcessor));
    }
  }
  state.counters["literal_ms"] = median(literalMedians) * 1e3;
  state.counters["ours_ms"] = median(oursMedians) * 1e3;
  state.counters["ours_cpu_ms"] = median(oursProcessorMedians) * 1e3;
  state.counters["times_slower_median"] = median(ratios);
  state.counters["times_slower_worst"] = smallest(ratios);
  // Without the waits for the disk (the two durable saves, alike in both runs).
  state.counters["cpu_times_slower_median"] = median(processorRatios);
  state.counters["cpu_times_slower_worst"] = smallest(processorRatios);
}
BENCHMARK(BM_LiteralAgainstOurs)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The program run as a process in `directory` with `arguments`, its standard input from
// `input`; its exit status.
int runProgram(const std::string& directory, const std::vector<std::string>& arguments,
               const std::string& input) {
  return waitForProgram(startProgram({directory, arguments, input, ""}));
}

// The files a run stores, as one run of ours wrote them: the new database and both histories.
struct StoredFiles {
  std::string database;
  std::string history;        // Palvio.DBH
  std::string backupHistory;  // Palvio.DHK
};

StoredFiles storedFiles(const RunDirectory& directory) {
  StoredFiles stored{expectedDatabase(directory), directory.dir.read("Palvio.DBH"),
                     directory.dir.read("Palvio.DHK")};
  require(!stored.history.empty() && !stored.backupHistory.empty(), "the run wrote no history");
  return stored;
}

// What any run against the database must do whatever its computing: the program started and
// ended, both files read, and the files a run stores saved as the run saves them, one group
// put in place in the run's order (each the next one's ground after a crash): the backup made,
// its history, the new database's history and the new database.
void floorRun(const RunDirectory& directory, const StoredFiles& stored) {
  require(runProgram(directory.dir.path(), {"--version"}, "/dev/null") == 0,
          "palvio --version failed");
  platform::DataDir files(directory.dir.path());
  platform::FileGroup save;
  save.copy(files, "Palvio.DBA", "Palvio.DBK")
      .replace(files, "Palvio.DHK", stored.backupHistory)
      .replace(files, "Palvio.DBH", stored.history)
      .replace(files, "Palvio.DBA", stored.database);
  require(files.readFile("Rating.TXT") && files.readFile("Palvio.DBA") && save.save(),
          "the floor's files could not be read or stored");
}

// The floor of the run before the database had a history: the backup made and the new
// database stored, two durable saves instead of four. Kept so that the figures can be set
// beside the earlier ones.
void twoFileFloorRun(const RunDirectory& directory, const StoredFiles& stored) {
  require(runProgram(directory.dir.path(), {"--version"}, "/dev/null") == 0,
          "palvio --version failed");
  platform::DataDir files(directory.dir.path());
  require(files.readFile("Rating.TXT") && files.readFile("Palvio.DBA") &&
              files.copyFile("Palvio.DBA", "Palvio.DBK") &&
              files.replaceFile("Palvio.DBA", stored.database),
          "the floor's files could not be read or stored");
}

// A floor's ratios over the tournaments: the median, the worst and the best.
void reportRatios(benchmark::State& state, const InstanceRatios& ratios, const std::string& floor,
                  const std::string& ratio) {
  ratios.report(state.counters, "run", floor, ratio);
  state.counters[ratio + "_best"] = smallest(ratios.ratios);
}

// The whole program (palvio CalcRat, a key and the date on its input) against its floor on
// 2,000 players, and against the two-file floor, the three in turn, on three tournaments.
void BM_WholeRunAgainstFloor(benchmark::State& state) {
  constexpr int kTournaments = 3;
  constexpr int kRounds = 15;
  InstanceRatios ratios;
  InstanceRatios twoFileRatios;
  for (auto _ : state) {
    for (int t = 0; t < kTournaments; ++t) {
      const RunDirectory directory(2000, 1999 + static_cast<std::uint32_t>(t));
      const StoredFiles stored = storedFiles(directory);
      directory.dir.write("keys.txt", "x20021999\r");
      const std::string keys = directory.dir.file("keys.txt");
      AlternateTimes times;
      AlternateTimes twoFileTimes;
      for (int i = 0; i < kRounds; ++i) {
        directory.reset();
        times.first.push_back(secondsOf([&] {
          require(runProgram(directory.dir.path(), {"CalcRat"}, keys) == 0,
                  "palvio CalcRat failed");
        }));
        require(directory.database() == stored.database &&
                    directory.dir.read("Palvio.DBH") == stored.history &&
                    directory.dir.read("Palvio.DHK") == stored.backupHistory,
                "the program wrote other files");
        directory.reset();
        times.second.push_back(secondsOf([&] { floorRun(directory, stored); }));
        directory.reset();
        twoFileTimes.second.push_back(secondsOf([&] { twoFileFloorRun(directory, stored); }));
      }
      twoFileTimes.first = times.first;
      ratios.add(times);
      twoFileRatios.add(twoFileTimes);
    }
  }
  reportRatios(state, ratios, "floor", "x_floor");
  reportRatios(state, twoFileRatios, "two_file_floor", "x_two_file_floor");
}
BENCHMARK(BM_WholeRunAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time per database line against 1,000,000 players beside that against 100,000,
// alternately: the ratio of the medians, each divided by its count of lines.
void BM_TimePerLineAt1000000Against100000(benchmark::State& state) {
  constexpr int kRounds = 7;
  const RunDirectory large(1000000, 1999);
  const RunDirectory small(100000, 1999);
  AlternateTimes times;
  for (auto _ : state) times = runAlternately(kRounds, large, {}, small, {});
  const double largePerLine = median(times.first) / static_cast<double>(large.databaseLines);
  const double smallPerLine = median(times.second) / static_cast<double>(small.databaseLines);
  state.counters["us_per_line_1000000"] = largePerLine * 1e6;
  state.counters["us_per_line_100000"] = smallPerLine * 1e6;
  state.counters["x_per_line"] = largePerLine / smallPerLine;
  state.counters["ms_1000000_spread"] = (largest(times.first) - smallest(times.first)) * 1e3;
  state.counters["ms_100000_spread"] = (largest(times.second) - smallest(times.second)) * 1e3;
}
BENCHMARK(BM_TimePerLineAt1000000Against100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 100 passes of the newcomers' iteration against a run that converges at once.
void BM_NonConvergingAgainstConverging(benchmark::State& state) {
  constexpr int kTournaments = 3;
  constexpr int kRounds = 11;
  std::vector<double> ratios;
  for (auto _ : state) {
    for (int t = 0; t < kTournaments; ++t) {
      const auto seed = 1999 + static_cast<std::uint32_t>(t);
      const RunDirectory converging(2000, seed);
      const RunDirectory lonePair(2000, seed, true);
      // The case is the one meant: a hundred passes against a few.
      require(runOutput(lonePair).find("Iterazioni : 99") != std::string::npos &&
                  runOutput(converging).find("Iterazioni : 9") == std::string::npos,
              "the iteration did not run as meant");
      const AlternateTimes times = runAlternately(kRounds, lonePair, {}, converging, {});
      ratios.push_back(median(times.first) / median(times.second));
    }
  }
  state.counters["x_converging_median"] = median(ratios);
  state.counters["x_converging_worst"] = largest(ratios);
}
BENCHMARK(BM_NonConvergingAgainstConverging)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The run's memory against a database of 1,000,000 or 3,000,000 players, the backup of the
// run before there too (a database past the largest text file read whole).
void BM_MemoryAgainst(benchmark::State& state) {
  const RunDirectory directory(static_cast<int>(state.range(0)), 1999, false, true);
  double memory = 0;
  for (auto _ : state) memory = memoryOfMegabytes([&] { directory.run({}); });
  state.counters["run_memory_MB"] = memory;
  state.counters["database_MB"] = megabytes(directory.databaseBytesSize);
  state.counters["x_database"] = memory / megabytes(directory.databaseBytesSize);
}
BENCHMARK(BM_MemoryAgainst)
    ->Arg(1000000)
    ->Arg(3000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace palvio::bench

BENCHMARK_MAIN();
