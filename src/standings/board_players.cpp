/*
 * Derives the players of each board game from the team matches, which stand at the front of the
 * same pairings array.
 */
#include "standings/board_players.h"

#include "standings/scored_games.h"
#include "standings/standings_round_score.h"

namespace palvio::standings {

void rebuildBoardPlayers(core::TournamentState& state) {
  const int teams = core::tableEntrantCount(state);
  auto slot = [teams](int team, int board) {
    return static_cast<std::int16_t>(inField(team, teams) ? core::boardSlot(team, board) : -1);
  };
  const GameRange boards = scoredGames(state);
  // Two teams make a match, so 8 teams give matches 0 to 3.
  for (int match = 0; match < teams / 2; ++match) {
    const core::PairingRecord& teamMatch = state.pairings[static_cast<std::size_t>(match)];
    const int a = teamMatch.black;
    const int b = teamMatch.white;
    auto board = [&](int number) -> core::PairingRecord& {
      // Each match owns three consecutive records: board 3 of match 2 is boards.first + 8.
      return state.pairings[static_cast<std::size_t>(boards.first + 3 * match + number - 1)];
    };
    board(1).black = slot(a, 1);
    board(1).white = slot(b, 1);
    board(2).black = slot(b, 2);
    board(2).white = slot(a, 2);
    board(3).black = slot(a, 3);
    board(3).white = slot(b, 3);
  }
}

}  // namespace palvio::standings
