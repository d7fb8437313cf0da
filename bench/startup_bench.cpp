// The interactive start as the director sees it: the program started on a terminal of 80x25,
// the key that ends the banner's wait, and the main menu drawn; timed from the key to the
// menu's key line, beside the same start in a directory without a player database,
// alternately, on a database of 1,000,000 players (63 MB).
#include <benchmark/benchmark.h>

#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "fixtures/temp_dir.h"
#include "program_run.h"

namespace palvio::bench {
namespace {

constexpr int kDatabasePlayers = 1000000;

std::string largeDatabase() {
  std::string bytes = "Ultimo Torneo : BENCH\r\n\r\n";
  bytes.reserve(static_cast<std::size_t>(kDatabasePlayers) * 63 + 64);
  char line[96];
  for (int i = 0; i < kDatabasePlayers; ++i) {
    std::snprintf(line, sizeof line, "GIOCATORE %-12dB ROMA  1500    12    +10    01/02/1997\r\n",
                  i);
    bytes += line;
  }
  return bytes;
}

// A pseudo-terminal of 80x25: the side the benchmark reads and types on, and the name of the
// program's side.
struct Terminal {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  std::string programSide;

  Terminal() {
    require(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0,
            "no pseudo-terminal could be had");
    programSide = ptsname(master);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master, TIOCSWINSZ, &size);
  }
  ~Terminal() { close(master); }

  // Waits until the program reads keys one at a time: a key typed before that would be dropped
  // with the line it started (the key wait flushes what was typed before its question).
  bool waitForKeyWait() const {
    for (int tries = 0; tries < 100000; ++tries) {
      termios modes{};
      if (tcgetattr(master, &modes) == 0 && (modes.c_lflag & ICANON) == 0) return true;
      usleep(100);
    }
    return false;
  }

  // Reads what the program writes until `text` has been seen; false after 10 s without it.
  bool waitFor(const std::string& text) {
    std::string seen;
    for (;;) {
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 10000) <= 0) return false;
      char buffer[65536];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) return false;
      seen.append(buffer, static_cast<std::size_t>(got));
      if (seen.find(text) != std::string::npos) return true;
      // Keep only a tail long enough for a match across reads.
      if (seen.size() > 4096) seen.erase(0, seen.size() - text.size());
    }
  }
};

// One start in `directory`: seconds from the key to the menu's key line.
double keyToMenu(const std::string& directory) {
  Terminal terminal;
  const pid_t child = startProgram({directory, {}, "", terminal.programSide});
  require(terminal.waitFor("Batti un tasto") && terminal.waitForKeyWait(),
          "the program did not wait for its key");
  const double seconds = secondsOf([&] {
    require(write(terminal.master, "x", 1) == 1, "the key could not be typed");
    require(terminal.waitFor("Help di ogni finestra"), "the main menu did not appear");
  });
  // The menu is all that is measured; the run is ended where it stands (the terminal it
  // restores is this benchmark's own).
  kill(child, SIGTERM);
  waitForProgram(child);
  return seconds;
}

void BM_StartWithLargeDatabaseAgainstNone(benchmark::State& state) {
  constexpr int kRounds = 15;
  testing::TempDir withDatabase;
  testing::TempDir without;
  withDatabase.write("Palvio.DBA", largeDatabase());
  std::vector<double> large;
  std::vector<double> none;
  for (auto _ : state) {
    for (int i = 0; i < kRounds; ++i) {
      large.push_back(keyToMenu(withDatabase.path()));
      none.push_back(keyToMenu(without.path()));
    }
  }
  state.counters["database_ms"] = median(large) * 1e3;
  state.counters["none_ms"] = median(none) * 1e3;
  state.counters["database_ms_spread"] = (largest(large) - smallest(large)) * 1e3;
  state.counters["none_ms_spread"] = (largest(none) - smallest(none)) * 1e3;
  state.counters["x_none"] = median(large) / median(none);
}
BENCHMARK(BM_StartWithLargeDatabaseAgainstNone)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace palvio::bench

BENCHMARK_MAIN();
