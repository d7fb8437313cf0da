// What the pairing screen tests stand on: the step-keyed headless console of the menu tests
// (the screen is kept at every wait for a key, and at every refresh, the moment a long
// computation shows its notice), a temporary tournament directory, a printer behind a file
// of another temporary directory, and a field of entrants ready to be paired.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/data_files.h"
#include "fixtures/screen_text.h"
#include "fixtures/scripted_screen.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace palvio::pairing::testing {

using palvio::testing::cellOf;
using palvio::testing::textOf;
using View = platform::ScreenView;

inline View wholeScreen(const platform::Screen& screen) {
  return screen.saveRect(1, 1, platform::Screen::kWidth, platform::Screen::kHeight);
}

// True when row `row` of the view holds `text` (CP437 bytes) somewhere.
inline bool rowHas(const View& view, int row, std::string_view text) {
  return textOf(view, 1, row, platform::Screen::kWidth).find(text) != std::string::npos;
}

// Rows 1..24: what the windows cover and give back (row 25 is the status line).
inline View aboveStatusLine(const View& view) {
  return View(view.begin(), view.end() - platform::Screen::kWidth);
}

struct ScreenRig {
  ScreenRig() {
    // Something to cover: the main menu's window, as the pairing screens find it.
    console::openWindow(console, 12, 5, 68, 24, "Menu Principale", platform::kBlue);
    screen.setWindow(1, 1, platform::Screen::kWidth, platform::Screen::kHeight);
  }

  void usePrinter(const std::string& setting) {
    printer = platform::printerFromSetting(setting.c_str());
  }
  std::string printed() const { return printerDir.read("printer.out"); }
  std::vector<View>& views() { return terminal.views; }

  palvio::testing::TempDir dir;
  palvio::testing::TempDir printerDir;
  platform::DataDir files{dir.path()};
  platform::Screen screen;
  platform::HeadlessTerminal terminal = palvio::testing::keptViews(screen);
  console::Console console{screen, terminal};
  std::unique_ptr<platform::PrinterPort> printer =
      platform::printerFromSetting(("file:" + printerDir.file("printer.out")).c_str());
  platform::FixedClock clock{1000};
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
};

inline std::vector<std::string> playerNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Giocatore numero " + std::to_string(i));
  return names;
}

// The players in roster order as registration leaves them, with the bye entry as the last
// entrant and first withdrawal of an odd field; ranking in entrant order, cycle 1 from round
// 1, round `round` current with its results complete.
inline void seatPlayers(core::TournamentState& state, const std::vector<std::string>& names,
                        int round = 0) {
  int n = static_cast<int>(names.size());
  const std::string title = "Torneo di prova";
  state.tournamentName.fill(' ');
  std::memcpy(state.tournamentName.data(), title.data(), title.size());
  state.tournamentName.back() = '\0';
  for (std::size_t i = 0; i < names.size(); ++i)
    state.roster[i] = palvio::testing::typedName(names[i]);
  if (n % 2 != 0) {
    state.roster[static_cast<std::size_t>(n)] = core::byeEntrantName();
    state.withdrawals.entries[0] = {static_cast<std::int16_t>(n), 0};
    state.withdrawals.count = 1;
    state.byeMode = core::ByeMode::kByePlayer;
    ++n;
  }
  state.entrantCount = static_cast<std::int16_t>(n);
  for (int i = 0; i < core::kStandingsSlots; ++i)
    state.ranking[static_cast<std::size_t>(i)].entrant = static_cast<std::int16_t>(i);
  state.currentCycle = 1;
  state.cycleStarts[0] = 1;
  state.cycleStarts[1] = 1;
  state.currentRound = state.lastRound = static_cast<std::int16_t>(round);
  state.resultsComplete = 1;
}

// Teams of a team name and three players, named after the team's letter ("Squadra A",
// "A1", "A2", "A3"); `teams` is even.
inline void seatTeams(core::TournamentState& state, int teams) {
  for (int t = 0; t < teams; ++t) {
    const std::string letter(1, static_cast<char>('A' + t));
    state.roster[static_cast<std::size_t>(4 * t)] = palvio::testing::typedName("Squadra " + letter);
    for (int b = 1; b <= 3; ++b)
      state.roster[static_cast<std::size_t>(4 * t + b)] =
          palvio::testing::typedName("Giocatore " + letter + std::to_string(b));
  }
  state.teamMode = core::TeamMode::kTeams;
  state.entrantCount = static_cast<std::int16_t>(teams);
  for (int i = 0; i < core::kStandingsSlots; ++i)
    state.ranking[static_cast<std::size_t>(i)].entrant = static_cast<std::int16_t>(i);
  state.currentCycle = 1;
  state.cycleStarts[0] = 1;
  state.cycleStarts[1] = 1;
  state.resultsComplete = 1;
}

// A roster name as the screens show it: its 29 visible characters.
inline std::string shown(const std::string& name) {
  std::string text = name;
  text.resize(29, ' ');
  return text;
}

}  // namespace palvio::pairing::testing
