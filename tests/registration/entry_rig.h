// What the entry screen and look-up tests stand on: a headless console over a patterned
// screen, a fresh tournament in a temporary directory, and key scripts given in turns. When
// the screen waits for a key and none is queued, the next turn runs: it may look at the
// screen and the files as they are at that moment, and queue the keys that follow.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_rig.h"
#include "core/records.h"
#include "core/tournament_state.h"
#include "fixtures/screen_text.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "platform/files.h"
#include "platform/headless_terminal.h"
#include "screens/registration/entry_screen.h"
#include "screens/registration/lookup_window.h"
#include "session/entrants.h"

namespace palvio::registration::testing {

// The state of a new tournament as loading leaves it: a 69-space name, blank slots, one
// counted slot (none in team mode).
inline std::unique_ptr<core::TournamentState> newTournament(bool teamMode = false) {
  auto state = std::make_unique<core::TournamentState>();
  state->tournamentName.fill(' ');
  state->tournamentName.back() = '\0';
  state->roster.fill(core::blankEntrantName());
  state->teamMode = teamMode ? core::TeamMode::kTeams : core::TeamMode::kIndividual;
  state->entrantCount = teamMode ? 0 : 1;
  state->cycleStarts[0] = state->cycleStarts[1] = 1;
  return state;
}

// `count` typed names "Giocatore 1", "Giocatore 2", ...
inline std::vector<std::string> playerNames(int count, std::string_view stem = "Giocatore ") {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(std::string(stem) + std::to_string(i));
  return names;
}

inline std::vector<core::EntrantName> typedNames(const std::vector<std::string>& names) {
  std::vector<core::EntrantName> slots;
  for (const std::string& name : names) slots.push_back(palvio::testing::typedName(name));
  return slots;
}

struct EntryRig {
  EntryRig() {
    console::testing::fillWithPattern(screen);
    terminal.onWait = [this] {
      if (turns.empty()) return;
      std::function<void()> turn = std::move(turns.front());
      turns.pop_front();
      turn();
    };
  }

  // Queues keys now: words of the headless script ("Enter", "CtrlY" ...).
  EntryRig& press(std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) terminal.press(word);
    return *this;
  }
  EntryRig& press(std::string_view word, int times = 1) {
    for (int i = 0; i < times; ++i) terminal.press(word);
    return *this;
  }
  EntryRig& type(std::string_view utf8) {
    terminal.type(utf8);
    return *this;
  }
  // Keys written out one per entry: a word ("Del"), a word pressed N times ("Left*5"), or a
  // text to type after "=" ("=Rossi").
  EntryRig& keys(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) {
      if (entry.starts_with('=')) {
        type(std::string_view(entry).substr(1));
      } else if (const auto star = entry.find('*'); star != std::string::npos) {
        press(std::string_view(entry).substr(0, star), std::stoi(entry.substr(star + 1)));
      } else {
        press(entry);
      }
    }
    return *this;
  }
  // Each name typed and confirmed with ENTER.
  EntryRig& enter(const std::vector<std::string>& names) {
    for (const std::string& name : names) type(name).press("Enter");
    return *this;
  }
  // Runs when the keys queued so far have all been read.
  EntryRig& then(std::function<void()> turn) {
    turns.push_back(std::move(turn));
    return *this;
  }

  // Keeps the roster slots and count as given (counts in players or teams, as the menu does).
  void setEntrants(const std::vector<core::EntrantName>& slots) {
    std::copy(slots.begin(), slots.end(), state->roster.begin());
    const std::size_t per = state->teamMode == core::TeamMode::kTeams ? 4 : 1;
    state->entrantCount = static_cast<std::int16_t>(slots.size() / per);
  }

  // Runs the screen; a turn it never reached fails the test, or its checks would pass unseen.
  void run() {
    session::enterEntrants(console, *state, files, lookup);
    EXPECT_TRUE(turns.empty()) << turns.size() << " turn(s) never ran";
  }

  // Columns first..last of screen row `row` as UTF-8.
  std::string text(int row, int first, int last) const { return terminal.text(row, first, last); }
  // What list row `row` (1..17) shows: "%3d: " and 30 characters.
  std::string listRow(int row) const { return text(row + 5, 4, 38); }
  // Match row `row` (1..16) of the look-up: 29 characters.
  std::string matchRow(int row) const { return text(row + 5, 47, 75); }
  int backgroundAt(int column, int row) const { return (screen.cell(column, row).attr >> 4) & 7; }

  std::string rosterBytes(const std::vector<core::EntrantName>& slots) const {
    return palvio::testing::rosterFile(
        std::string_view(state->tournamentName.data(), core::kTournamentNameSize - 1), slots);
  }

  palvio::testing::TempDir dir;
  platform::DataDir files{dir.path()};
  platform::Screen screen;
  platform::HeadlessTerminal terminal{screen};
  console::Console console{screen, terminal};
  std::unique_ptr<core::TournamentState> state = newTournament();
  screens::LookupState lookup;
  std::deque<std::function<void()>> turns;
};

}  // namespace palvio::registration::testing
