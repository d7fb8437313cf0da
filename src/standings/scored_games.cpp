/*
 * Derives the range from the current round's entrant count.
 */
#include "standings/scored_games.h"

#include "core/round_file.h"

namespace palvio::standings {

GameRange scoredGames(const core::TournamentState& state) {
  const int entrants = core::roundEntrantCount(state, state.currentRound);
  // An odd entrant is dropped: 9 entrants make 4 matches, so records 0 to 3, or 4 to 15 for teams.
  const int matches = entrants / 2;
  if (state.teamMode == core::TeamMode::kTeams)
    return {matches, core::roundRecordCount(entrants, core::TeamMode::kTeams)};
  return {0, matches};
}

}  // namespace palvio::standings
