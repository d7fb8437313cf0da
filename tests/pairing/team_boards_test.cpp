/*
 * Checks how a team match is expanded into three individual boards, first for one match on its own
 * and then for a round, where the board records are written behind the team records in the same
 * pairings array.
 */
#include "pairing/team_boards.h"

#include <gtest/gtest.h>

#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

TEST(TeamBoardsTest, BoardTwoReversesTheColours) {
  // Team 2 (slots 8..11) black against team 0 (slots 0..3).
  const auto boards = teamBoardRecords(2, 0);
  // Team t plays boards 1 to 3 with slots 4t+1 to 4t+3, so team 2 gives 9, 10 and 11.
  const std::vector<Pair> expected = {{9, 1}, {2, 10}, {11, 3}};
  for (std::size_t b = 0; b < 3; ++b) {
    EXPECT_EQ((Pair{boards[b].black, boards[b].white}), expected[b]) << "board " << b + 1;
    EXPECT_EQ(std::string(boards[b].blackDiscs.data()), "..");
    EXPECT_EQ(std::string(boards[b].whiteDiscs.data()), "..");
  }
}

TEST(TeamBoardsTest, FollowTheTeamMatchesInTheRound) {
  auto state = testing::makeState(4, 1);
  state->teamMode = core::TeamMode::kTeams;
  state->pairings[0] = core::newPairingRecord(0, 3);
  state->pairings[1] = core::newPairingRecord(2, 1);
  fillTeamBoardRecords(state->pairings, state->entrantCount);
  std::vector<Pair> records;
  for (int k = 0; k < 8; ++k)
    records.push_back({state->pairings[static_cast<std::size_t>(k)].black,
                       state->pairings[static_cast<std::size_t>(k)].white});
  // Two matches give 2 + 2 * 3 = 8 records: 0-3 fills places 2 to 4, 2-1 fills 5 to 7.
  EXPECT_EQ(records, (std::vector<Pair>{
                         {0, 3}, {2, 1}, {1, 13}, {14, 2}, {3, 15}, {9, 5}, {6, 10}, {11, 7}}));
}

}  // namespace
}  // namespace palvio::pairing
