/*
 * Locates the scored records: with 8 teams, records 0 to 3 are the matches, so the board games
 * start at 4.
 */
#include "standings/scored_games.h"

#include "core/round_file.h"

namespace palvio::standings {

GameRange scoredGames(const core::TournamentState& state) {
  const int entrants = core::tableEntrantCount(state);
  const int matches = entrants / 2;
  if (state.teamMode == core::TeamMode::kTeams)
    return {matches, core::roundRecordCount(entrants, core::TeamMode::kTeams)};
  return {0, matches};
}

bool resultsEntered(const core::TournamentState& state, int recordsRead) {
  const int decidingRecord = scoredGames(state).first;
  // The bounds test comes first, so a record that was not read is never examined.
  return decidingRecord < recordsRead &&
         state.pairings[static_cast<std::size_t>(decidingRecord)].blackDiscs[0] != '.';
}

}  // namespace palvio::standings
