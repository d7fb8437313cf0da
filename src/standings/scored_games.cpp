#include "standings/scored_games.h"

#include "core/round_file.h"

namespace palvio::standings {

GameRange scoredGames(const core::Tournament& state) {
  const int entrants = core::tableEntrantCount(state);
  const int matches = entrants / 2;
  if (state.teamMode == core::TeamMode::kTeams)
    return {matches, core::roundRecordCount(entrants, core::TeamMode::kTeams)};
  return {0, matches};
}

}  // namespace palvio::standings
