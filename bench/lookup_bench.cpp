// The name look-up as the entry screen runs it before every key: one redraw of the look-up
// window over a full name list of 2,000 names; and the loading of that list at start-up.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_measure.h"
#include "console/console.h"
#include "core/tournament_state.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "platform/files.h"
#include "platform/headless_terminal.h"
#include "platform/screen.h"
#include "registration/name_database.h"
#include "screens/registration/lookup_window.h"
#include "session/name_list.h"

namespace {

using namespace palvio;

constexpr int kNames = 2000;

// A database of 2,000 player lines in the layout of Palvio.DBA; the names are spread over the
// alphabet, and the last ten begin with "ZZ".
std::string databaseFile() {
  std::string file = "Ultimo Torneo : BENCH\r\n\r\n";
  for (int i = 0; i < kNames; ++i) {
    std::string name = i >= kNames - 10 ? "ZZ" : "";
    name += static_cast<char>('A' + i % 26);
    name += static_cast<char>('A' + (i / 26) % 26);
    name += " GIOCATORE " + std::to_string(i);
    name.resize(22, ' ');
    file += name + "B ROMA  1500    12    +10    01/02/1997\r\n";
  }
  return file;
}

struct Fixture {
  testing::TempDir dir;
  platform::DataDir files{dir.path()};
  platform::Screen screen;
  platform::HeadlessTerminal terminal{screen};
  console::Console console{screen, terminal};
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
  screens::LookupState lookup;

  Fixture() {
    dir.write("Palvio.DBA", databaseFile());
    session::loadNameDatabase(lookup.names, files);
    bench::require(lookup.names.nameCount == kNames, "the name list did not load");
  }
};

// The first row of matches in the look-up window, its leading spaces left out.
std::string firstMatchShown(const platform::Screen& screen) {
  std::string text;
  for (int column = 45; column <= 77; ++column)
    text += static_cast<char>(screen.cell(column, 6).ch);
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// Row text against the whole list: "ZZ" is found only among the last ten names, "Q!" nowhere,
// "A" stops after its first 16 matches. The window must show the first match (none for "Q!").
void BM_LookupShow(benchmark::State& run, const char* row) {
  Fixture fixture;
  fixture.state->roster[0] = testing::typedName(row);
  screens::lookupWindow(fixture.console, *fixture.state, fixture.lookup, 0,
                        screens::LookupMode::kShow);
  const std::string shown = firstMatchShown(fixture.screen);
  const std::string typed = row;
  bench::require(typed == "Q!" ? shown.empty() : shown.rfind(typed, 0) == 0,
                 "the look-up shows another first match: " + shown);
  for (auto _ : run) {
    screens::lookupWindow(fixture.console, *fixture.state, fixture.lookup, 0,
                          screens::LookupMode::kShow);
    benchmark::DoNotOptimize(fixture.screen.cell(47, 6));
  }
}
BENCHMARK_CAPTURE(BM_LookupShow, last_ten, "ZZ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupShow, no_match, "Q!")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookupShow, first_sixteen, "A")->Unit(benchmark::kMicrosecond);

void BM_LoadNameDatabase(benchmark::State& run) {
  Fixture fixture;
  for (auto _ : run) {
    session::loadNameDatabase(fixture.lookup.names, fixture.files);
    bench::require(fixture.lookup.names.nameCount == kNames, "the name list did not load");
  }
}
BENCHMARK(BM_LoadNameDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
