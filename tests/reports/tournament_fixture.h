// Small hand-made tournaments for the report tests: roster names in the forms the roster
// holds them, tournament states, and round files laid into a test directory as bytes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/round_file.h"
#include "core/tournament_state.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::testing {

// A name taken from the player database: 29 characters and a NUL in byte 29.
inline core::EntrantName databaseName(std::string_view text) {
  core::EntrantName name = typedName(text);
  name.text[29] = '\0';
  return name;
}

inline void setTitle(core::TournamentState& state, std::string_view title) {
  state.tournamentName.fill(' ');
  title.copy(state.tournamentName.data(), title.size());
  state.tournamentName.back() = '\0';
}

// The roster holds one slot per player (individual) or four per team (team name, boards 1-3);
// a last BYE entrant sets byeMode, and the ranking is the entrant order.
inline std::unique_ptr<core::TournamentState> makeTournament(
    std::string_view title, const std::vector<core::EntrantName>& roster, bool team = false) {
  auto state = std::make_unique<core::TournamentState>();
  setTitle(*state, title);
  for (auto& slot : state->roster) slot = core::blankEntrantName();
  for (std::size_t i = 0; i < roster.size(); ++i) state->roster[i] = roster[i];
  const std::size_t slotsPerEntrant = team ? 4 : 1;
  state->teamMode = team ? core::TeamMode::kTeams : core::TeamMode::kIndividual;
  state->entrantCount = static_cast<std::int16_t>(roster.size() / slotsPerEntrant);
  if (!roster.empty() && core::isByeEntry(roster.back()))
    state->byeMode = core::byeModeFor(state->teamMode);
  for (int p = 0; p < state->entrantCount; ++p)
    state->ranking[static_cast<std::size_t>(p)].entrant = static_cast<std::int16_t>(p);
  return state;
}

// A team round: the team matches (team indices, no scores), then their three boards each, with
// the boards' colours as the pairing gives them and the same scores on every board.
inline std::vector<core::PairingRecord> teamRound(const std::vector<std::pair<int, int>>& matches,
                                                  std::string_view blackDiscs = "..",
                                                  std::string_view whiteDiscs = "..") {
  std::vector<core::PairingRecord> records;
  for (auto [a, b] : matches) records.push_back(game(a, b));
  for (auto [a, b] : matches) {
    records.push_back(game(4 * a + 1, 4 * b + 1, blackDiscs, whiteDiscs));
    records.push_back(game(4 * b + 2, 4 * a + 2, blackDiscs, whiteDiscs));
    records.push_back(game(4 * a + 3, 4 * b + 3, blackDiscs, whiteDiscs));
  }
  return records;
}

inline void writeRound(const TempDir& dir, int round, const core::TournamentState& state,
                       const std::vector<core::PairingRecord>& records) {
  dir.write(core::roundFileName(round),
            palvio::testing::roundFile(static_cast<int>(state.teamMode),
                                       static_cast<int>(state.roundRobinMode), records));
}

}  // namespace palvio::testing
