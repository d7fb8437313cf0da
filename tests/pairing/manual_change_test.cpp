/*
 * Exchanges two entrants in a round already paired and checks the resulting table and the warnings
 * it raises. Each test builds a state whose pairings hold the round, asks for a changed table and
 * compares it with the expected games. The warnings come from handing that table over together
 * with the state, which still holds the old games, so that new games can be told from kept ones.
 * Earlier rounds matter only for the warnings and are read back from round file bytes.
 */
#include "pairing/manual_change.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/tournament_reading.h"
#include "pairing/pairing_fixture.h"

namespace palvio::pairing {

// Read by the test failures.
void PrintTo(const WarnedGame& warned, std::ostream* out) {
  *out << "(" << warned.game.black << ", " << warned.game.white
       << "): " << static_cast<int>(warned.warning);
}

namespace {

using testing::makeState;
using testing::makeStateWithBye;
using testing::putPairs;
using testing::Round;
using testing::withdraw;

// Round `round` of six entrants paired as `current`, after the earlier `rounds` on file.
std::unique_ptr<core::TournamentState> roundOfSix(const std::vector<Round>& rounds,
                                                  const Round& current, bool bye = false) {
  auto state = bye ? makeStateWithBye(6, static_cast<int>(rounds.size()) + 1)
                   : makeState(6, static_cast<int>(rounds.size()) + 1);
  for (int x = 0; x < 6; ++x)
    state->roster[static_cast<std::size_t>(x)] =
        palvio::testing::typedName("Giocatore " + std::to_string(x));
  // The loop above has just written a player's name over the BYE that makeStateWithBye() set, so
  // it is put back.
  if (bye) state->roster[5] = core::byeEntrantName();
  // Appended in playing order, so index 0 is round 1; the round being changed is not among them
  // and goes into the pairings below.
  for (const Round& games : rounds)
    state->rounds.push_back(core::parseRound(testing::roundFileBytes(games), *state));
  state->lastRound = static_cast<std::int16_t>(rounds.size() + 1);
  putPairs(*state, current);
  return state;
}

Round gamesOf(const core::TournamentState& state, const PairingTable& table) {
  Round games;
  for (int i = 0; i < state.entrantCount / 2; ++i)
    games.push_back(
        {table[static_cast<std::size_t>(i)].black, table[static_cast<std::size_t>(i)].white});
  return games;
}

TEST(ManualChange, TwoEntrantsTakeEachOthersPlaceAndColour) {
  struct Case {
    const char* what;
    int a, b;
    Round games;
  };
  // Exchanging 0 and 3 in 0-1, 2-3 gives 3-1, 2-0: each takes over the other's board and colour,
  // and their opponents stay where they were.
  const Case cases[] = {
      {"between two games", 0, 3, {{3, 1}, {2, 0}, {4, 5}}},
      {"black with white of another game", 1, 4, {{0, 4}, {2, 3}, {1, 5}}},
      {"the two of one game swap colours", 4, 5, {{0, 1}, {2, 3}, {5, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = roundOfSix({}, {{0, 1}, {2, 3}, {4, 5}});
    const auto changed = withEntrantsExchanged(*state, c.a, c.b);
    ASSERT_TRUE(changed);
    EXPECT_EQ(gamesOf(*state, *changed), c.games);
    EXPECT_EQ((*changed)[3], state->pairings[3]);  // the records after the round stay
  }
  auto state = roundOfSix({}, {{0, 1}, {2, 3}, {4, 5}});
  // No table comes back for an entrant exchanged with itself or for one outside 0 to 5.
  EXPECT_FALSE(withEntrantsExchanged(*state, 2, 2));
  EXPECT_FALSE(withEntrantsExchanged(*state, 2, 7));
}

// Teams change places between the matches, and the boards follow their matches.
TEST(ManualChange, TeamsTakeTheirBoardsWithThem) {
  auto state = makeState(4, 1);
  state->teamMode = core::TeamMode::kTeams;
  putPairs(*state, {{0, 1}, {2, 3}});
  // With four teams the matches are records 0 and 1 and the boards start at record 2. They are
  // filled in here so that the exchange has old boards to replace.
  fillTeamBoardRecords(state->pairings, 4);
  const auto changed = withEntrantsExchanged(*state, 1, 2);
  ASSERT_TRUE(changed);
  EXPECT_EQ(gamesOf(*state, *changed), (Round{{0, 2}, {1, 3}}));
  // Filling the boards again from the changed matches must alter nothing. The two checks on record
  // 2 then fix its slots without relying on that function.
  PairingTable expected = *changed;
  fillTeamBoardRecords(expected, 4);
  EXPECT_EQ(*changed, expected);
  EXPECT_EQ((*changed)[2].black, core::boardSlot(0, 1));
  EXPECT_EQ((*changed)[2].white, core::boardSlot(2, 1));
}

TEST(ManualChange, WarningsNameWhatTheNewGamesBreak) {
  using enum ChangeWarning;
  struct Case {
    const char* what;
    std::vector<Round> rounds;
    Round current;
    int a, b;
    std::vector<WarnedGame> warnings;
    bool bye = false;
    std::vector<std::pair<int, int>> withdrawn{};  // entrant, first round missed
    std::vector<Pair> forbidden{};
    // 0 leaves the single cycle from round 1; otherwise games before this round no longer count as
    // played.
    int newCycleAt = 0;
  };
  // In 0-2, 1-4, 3-5, exchanging 0 and 3 gives 3-2, 1-4, 0-5: 3-2 repeats 2-3 of round 1, 0-5 has
  // not been played and 1-4 was not touched. In the last case exchanging 5 and 1 gives 0-3, 5-2,
  // 4-1; 4-1 was played in round 2 but both are withdrawn, so only 5-2 warns.
  const Case cases[] = {
      {"a new game not played before",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 4}, {3, 5}},
       2,
       4,
       {}},
      {"a colour swap makes no new game",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 4}, {3, 5}},
       0,
       2,
       {}},
      {"a game played in round 1, either colour",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 4}, {3, 5}},
       2,
       1,
       {{{0, 1}, kRepeat}}},
      {"a repeat with the colours of the first game reversed",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 4}, {3, 5}},
       0,
       3,
       {{{3, 2}, kRepeat}}},
      {"a repeat and a forbidden pair in one change",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 4}, {3, 5}},
       0,
       3,
       {{{3, 2}, kRepeat}, {{3, 2}, kForbidden}},
       false,
       {},
       {{2, 3}}},
      {"a game of an earlier cycle counts no more",
       {{{0, 1}, {2, 3}, {4, 5}}, {{0, 2}, {1, 4}, {3, 5}}},
       {{0, 3}, {1, 5}, {2, 4}},
       2,
       5,
       {},
       false,
       {},
       {},
       2},
      {"a forbidden pair",
       {},
       {{0, 1}, {2, 3}, {4, 5}},
       1,
       2,
       {{{0, 2}, kForbidden}},
       false,
       {},
       {{0, 2}}},
      {"a withdrawn player against one who plays",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 3}, {4, 5}},
       3,
       4,
       {{{1, 4}, kWithdrawnAgainstActive}, {{3, 5}, kWithdrawnAgainstActive}},
       false,
       {{4, 2}, {5, 2}}},
      {"the BYE against one who plays is no warning",
       {{{0, 1}, {2, 3}, {4, 5}}},
       {{0, 2}, {1, 3}, {4, 5}},
       3,
       4,
       {{{1, 4}, kWithdrawnAgainstActive}},
       true,
       {{4, 2}}},
      {"two withdrawn players may meet again",
       {{{0, 1}, {2, 3}, {4, 5}}, {{0, 2}, {1, 4}, {3, 5}}},
       {{0, 3}, {1, 2}, {4, 5}},
       5,
       1,
       {{{5, 2}, kWithdrawnAgainstActive}},
       false,
       {{1, 3}, {4, 3}, {5, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto state = roundOfSix(c.rounds, c.current, c.bye);
    for (const auto& [entrant, from] : c.withdrawn) withdraw(*state, entrant, from);
    for (const Pair& pair : c.forbidden)
      state->forbidden.pairs.push_back({{state->roster[static_cast<std::size_t>(pair.black)],
                                         state->roster[static_cast<std::size_t>(pair.white)]}});
    if (c.newCycleAt) testing::startCycle(*state, c.newCycleAt);
    const auto changed = withEntrantsExchanged(*state, c.a, c.b);
    ASSERT_TRUE(changed);
    // The order of the warnings counts: where one game is both a repeat and forbidden, the repeat
    // comes first.
    EXPECT_EQ(changeWarnings(*state, *changed), c.warnings);
  }
}

}  // namespace
}  // namespace palvio::pairing
