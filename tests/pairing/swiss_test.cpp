#include "pairing/swiss.h"

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "literal_search.h"
#include "pairing/exhaustive_search.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using testing::historyOf;
using testing::makeState;
using testing::makeStateWithBye;
using testing::Round;
using testing::swissRound;

PairingSlots greedySlots(const core::TournamentState& state, const PairingHistory& history,
                         GreedyResult expected) {
  const SwissField field = makeSwissField(state, history);
  PairingSlots slots(static_cast<std::size_t>(state.entrantCount / 2));
  EXPECT_EQ(pairGreedily(field, slots), expected);
  return slots;
}

TEST(SwissRoundTest, FirstRoundPairsInRosterOrderWithTheByeSecond) {
  EXPECT_EQ(swissRound(*makeState(4, 1), {}), (Round{{0, 1}, {2, 3}}));
  EXPECT_EQ(swissRound(*makeStateWithBye(6, 1), {}), (Round{{0, 1}, {2, 3}, {4, 5}}));
}

TEST(SwissRoundTest, TheByeTakesTheWithdrawnEntrantInTheLastSlot) {
  // 2 withdraws after round 1; the ranking puts the withdrawals last, the bye at the end.
  auto state = makeStateWithBye(6, 2);
  testing::withdraw(*state, 2, 2);
  testing::setRanking(*state, {0, 1, 3, 4, 2, 5});
  // 0 and 4 have had no white yet, 1 and 3 one each.
  EXPECT_EQ(swissRound(*state, historyOf({{{0, 1}, {2, 3}, {4, 5}}}, 6)),
            (Round{{3, 0}, {1, 4}, {2, 5}}));
}

TEST(SwissRoundTest, AWithdrawnEntrantOfAnEvenFieldActsAsTheBye) {
  auto state = makeState(6, 2);
  testing::withdraw(*state, 5, 2);
  testing::setPoints(*state, {2, 0, 2, 0, 2, 0});
  testing::setRanking(*state, {0, 2, 4, 1, 3, 5});
  // 1 had white against 0, so 4 plays white; 3 keeps black against the withdrawn entrant.
  EXPECT_EQ(swissRound(*state, historyOf({{{0, 1}, {2, 3}, {4, 5}}}, 6)),
            (Round{{0, 2}, {1, 4}, {3, 5}}));
}

// Entrant 4 has already met 5, the only one left for it after 0-1 and 2-3; D is 5.
struct RepairCase {
  const char* name;
  std::vector<Round> history;
  Round expected;  // before colours
};

TEST(SwissRoundTest, RepairTriesThePairMadeLastFirstAndAWithXFirst) {
  const std::vector<RepairCase> cases = {
      {"A with X and D with Y", {{{4, 5}}}, {{0, 1}, {5, 3}, {4, 2}}},
      {"D with X and A with Y", {{{4, 5}}, {{5, 3}}}, {{0, 1}, {4, 3}, {5, 2}}},
      {"an earlier pair", {{{4, 5}}, {{4, 2}}, {{5, 2}}}, {{5, 1}, {2, 3}, {4, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = makeState(6, static_cast<int>(c.history.size()) + 1);
    EXPECT_EQ(greedySlots(*state, historyOf(c.history, 6), GreedyResult::kPaired), c.expected);
  }
}

TEST(SwissRoundTest, TheLimitRoundTriesOnlyThePairMadeLastAndNoSearch) {
  // The "earlier pair" repair above, now in round 6, the limit round of a 6-entrant field.
  const std::vector<Round> history = {{{4, 5}}, {{4, 2}}, {{5, 2}}, {}, {}};
  auto state = makeState(6, 6);
  greedySlots(*state, historyOf(history, 6), GreedyResult::kImpossible);
  EXPECT_EQ(swissRound(*state, historyOf(history, 6)), std::nullopt);

  state->currentRound = 5;  // outside the limit round the same field pairs
  EXPECT_NE(swissRound(*state, historyOf(history, 6)), std::nullopt);
}

TEST(SwissRoundTest, RoundNOfTheFirstCycleIsImpossibleAfterEveryoneMet) {
  // A complete round robin of 6 entrants in rounds 1 to 5.
  const std::vector<Round> history = {{{0, 5}, {1, 4}, {2, 3}},
                                      {{5, 3}, {4, 2}, {0, 1}},
                                      {{1, 5}, {2, 0}, {3, 4}},
                                      {{5, 4}, {0, 3}, {1, 2}},
                                      {{2, 5}, {3, 1}, {4, 0}}};
  auto state = makeState(6, 6);
  greedySlots(*state, historyOf(history, 6), GreedyResult::kImpossible);
  EXPECT_EQ(swissRound(*state, historyOf(history, 6)), std::nullopt);

  testing::startCycle(*state, 6);  // a new cycle forgets the meetings
  const auto paired = swissRound(*state, historyOf(history, 6));
  ASSERT_NE(paired, std::nullopt);
  EXPECT_EQ(paired->size(), 3u);
}

TEST(SwissRoundTest, TheSearchPairsWhatTheRepairCannot) {
  // {0, 1, 2} and {3, 4, 5} have met across except 0-5, which every pairing must use.
  const std::vector<Round> history = {
      {{0, 3}, {1, 4}, {2, 5}}, {{0, 4}, {1, 5}, {2, 3}}, {{1, 3}, {2, 4}}};
  auto state = makeState(6, 4);
  greedySlots(*state, historyOf(history, 6), GreedyResult::kNeedsSearch);

  const SwissField field = makeSwissField(*state, historyOf(history, 6));
  PairingSlots slots(3);
  ASSERT_TRUE(searchPairings(field, slots));
  EXPECT_EQ(slots, (PairingSlots{{3, 4}, {1, 2}, {0, 5}}));
  const auto literal = testing::literalSearch(
      6, [&](int a, int b) { return mayMeet(field, a, b); }, std::vector<char>(6, 0), 2);
  EXPECT_EQ(slots, literal.slots);

  const auto paired = swissRound(*state, historyOf(history, 6));
  ASSERT_NE(paired, std::nullopt);
  for (const Pair& pair : *paired) EXPECT_TRUE(mayMeet(field, pair.black, pair.white));
}

TEST(SwissRoundTest, ReadsTheEarlierRoundsFromTheirFiles) {
  testing::TempDir dir;
  dir.write("Turno.001", testing::roundFileBytes({{0, 1}, {2, 3}}));
  dir.write("Turno.002", testing::roundFileBytes({{0, 2}, {1, 3}}));
  platform::DataDir files(dir.path());
  auto state = makeState(4, 2);  // Turno.002 is the round being paired again: not read
  EXPECT_EQ(swissRound(*state, pairingHistory(testing::roundsRead(*state, files), 2)),
            (Round{{0, 2}, {1, 3}}));
  // 3 has had two whites, 0 none; 1's white is older than 2's
  state->currentRound = 3;
  EXPECT_EQ(swissRound(*state, pairingHistory(testing::roundsRead(*state, files), 3)),
            (Round{{3, 0}, {2, 1}}));
}

TEST(SwissRoundTest, RefusesAFieldItCannotPair) {
  for (int n : {0, 1, 5, 302}) {
    auto state = makeState(n, 1);
    EXPECT_EQ(swissRound(*state, {}), std::nullopt) << n;
  }
}

}  // namespace
}  // namespace palvio::pairing
