// What the result-entry and standings screen tests stand on: the step-keyed headless console
// of the menu tests (the whole screen is kept at every wait for a key) with the main menu's
// window open underneath, a temporary tournament directory, a printer that is either never
// ready or a file of another temporary directory, and small fields of players or teams.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/round_file.h"
#include "fixtures/screen_text.h"
#include "fixtures/scripted_screen.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "standings/standings.h"

namespace palvio::standings::testing {

using palvio::testing::cellOf;
using palvio::testing::textOf;
using View = platform::ScreenView;

// Where the cursor stood, absolute, at a wait for a key.
struct CursorAt {
  int column;
  int row;
  bool visible;
  friend bool operator==(const CursorAt&, const CursorAt&) = default;
};

struct ResultsRig {
  ResultsRig() {
    console::openWindow(console, 12, 5, 68, 24, "Menu Principale", platform::kBlue);
    screen.setWindow(1, 1, platform::Screen::kWidth, platform::Screen::kHeight);
    terminal.onWait = [this] {
      cursors.push_back(
          {screen.absoluteCursorColumn(), screen.absoluteCursorRow(), screen.cursorVisible()});
      if (atWait) atWait();
    };
  }

  // Each argument is one step: the keys typed while the program waits for one.
  void steps(const std::vector<std::vector<std::string>>& keys) {
    for (const auto& step : keys) terminal.step(step);
  }
  void readyPrinter() {
    printer = platform::printerFromSetting(("file:" + printerDir.file("printer.out")).c_str());
  }
  std::string printed() const { return printerDir.read("printer.out"); }
  const std::vector<View>& views() const { return terminal.views; }

  palvio::testing::TempDir dir;
  palvio::testing::TempDir printerDir;
  platform::DataDir files{dir.path()};
  platform::Screen screen;
  platform::HeadlessTerminal terminal = palvio::testing::keptViews(screen);
  console::Console console{screen, terminal};
  std::unique_ptr<platform::PrinterPort> printer = platform::printerFromSetting("none");
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
  std::vector<CursorAt> cursors;  // one per view
  std::function<void()> atWait;   // run at every wait for a key, after the view is kept
};

// "Giocatore 01", "Giocatore 02", ... as typed names.
inline std::string playerName(int number) {
  std::string name = "Giocatore " + std::string(number < 10 ? "0" : "") + std::to_string(number);
  return name;
}

// A name as the screens show it from its slot: 29 characters and the padding space.
inline std::string shownName(std::string_view name, std::size_t width = 30) {
  std::string text(name.substr(0, width));
  text.resize(width, ' ');
  return text;
}

inline void nameTournament(core::TournamentState& state) {
  state.tournamentName.fill(' ');
  std::memcpy(state.tournamentName.data(), "Torneo di prova", 15);
  state.tournamentName.back() = '\0';
}

// `players` players (with the BYE as the last entrant of an odd field, withdrawn from round
// 0), round `round` current and last, its games entrant 2g against 2g + 1 with ".." scores
// both in `pairings` and in its round file.
inline void seatPlayers(core::TournamentState& state, palvio::testing::TempDir& dir, int players,
                        int round = 1) {
  nameTournament(state);
  for (int i = 0; i < players; ++i)
    state.roster[static_cast<std::size_t>(i)] = palvio::testing::typedName(playerName(i + 1));
  int n = players;
  if (n % 2 != 0) {
    state.roster[static_cast<std::size_t>(n)] = core::byeEntrantName();
    state.withdrawals.count = 1;
    state.withdrawals.entries[0] = {static_cast<std::int16_t>(n), 0};
    state.byeMode = core::ByeMode::kByePlayer;
    ++n;
  }
  state.entrantCount = static_cast<std::int16_t>(n);
  state.currentRound = state.lastRound = static_cast<std::int16_t>(round);
  std::vector<core::PairingRecord> games;
  for (int g = 0; g < n / 2; ++g) games.push_back(palvio::testing::game(2 * g, 2 * g + 1));
  std::copy(games.begin(), games.end(), state.pairings.begin());
  dir.write(core::roundFileName(round), palvio::testing::roundFile(0, 0, games));
}

// Teams "Squadra A", "Squadra B", ... with players "A1", "A2", "A3" ...; round 1 current with
// team A against B, C against D ..., and board records still to be filled (player fields -7).
inline void seatTeams(core::TournamentState& state, palvio::testing::TempDir& dir, int teams) {
  nameTournament(state);
  for (int t = 0; t < teams; ++t) {
    const std::string letter(1, static_cast<char>('A' + t));
    state.roster[static_cast<std::size_t>(4 * t)] = palvio::testing::typedName("Squadra " + letter);
    for (int b = 1; b <= 3; ++b)
      state.roster[static_cast<std::size_t>(4 * t + b)] =
          palvio::testing::typedName(letter + std::to_string(b));
  }
  state.teamMode = core::TeamMode::kTeams;
  state.entrantCount = static_cast<std::int16_t>(teams);
  state.currentRound = state.lastRound = 1;
  std::vector<core::PairingRecord> records;
  for (int m = 0; m < teams / 2; ++m) records.push_back(palvio::testing::game(2 * m, 2 * m + 1));
  for (int b = 0; b < 3 * (teams / 2); ++b) records.push_back(palvio::testing::game(-7, -7));
  std::copy(records.begin(), records.end(), state.pairings.begin());
  dir.write(core::roundFileName(1), palvio::testing::roundFile(1, 0, records));
}

// Scores game g of `pairings` black-white.
inline void score(core::TournamentState& state, int g, std::string_view black,
                  std::string_view white) {
  core::PairingRecord& record = state.pairings[static_cast<std::size_t>(g)];
  record = palvio::testing::game(record.black, record.white, black, white);
}

// Keys "4", "0", "2", "4": one step per digit string, each character a key.
inline std::vector<std::string> digits(std::string_view text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// True when row `row` of the view holds `text` (CP437 bytes) somewhere.
inline bool rowHas(const View& view, int row, std::string_view text) {
  return textOf(view, 1, row, platform::Screen::kWidth).find(text) != std::string::npos;
}

// True when some row of the view holds `text`.
inline bool screenHas(const View& view, std::string_view text) {
  for (int row = 1; row <= platform::Screen::kHeight; ++row)
    if (rowHas(view, row, text)) return true;
  return false;
}

// `ranking` from the state's `standings`, as the commands leave it for the standings screen.
inline void rankStandingsOfState(core::TournamentState& state) {
  const auto field =
      std::span(state.standings).first(static_cast<std::size_t>(core::tableEntrantCount(state)));
  const std::vector<core::StandingsEntry> ranked = rankStandings(state, state.currentRound, field);
  std::copy(ranked.begin(), ranked.end(), state.ranking.begin());
}

}  // namespace palvio::standings::testing
