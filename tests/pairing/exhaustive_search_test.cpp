/*
 * Holds searchPairings against a plain literal search on random and hand-made fields. A tournament
 * state and its history become a SwissField; searchPairings fills one slot for each two entrants,
 * while the literal search is given mayMeet on the same field to tell which pairs are allowed.
 * Both must agree on whether a pairing exists and, when it does, on the slots in their order.
 */
#include "pairing/exhaustive_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "literal_search.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using testing::Round;

// agrees is also true when neither search finds a pairing, so found tells which outcome was
// compared.
struct Comparison {
  bool found = false;
  bool agrees = false;
};

Comparison compareWithLiteralSearch(const core::TournamentState& state,
                                    const PairingHistory& history) {
  const int n = state.entrantCount;
  const SwissField field = makeSwissField(state, history);
  PairingSlots slots(static_cast<std::size_t>(n / 2));
  const bool found = searchPairings(field, slots);

  PairingSlots block(static_cast<std::size_t>(n / 2));
  UsedFlags used(static_cast<std::size_t>(n), 0);
  // The withdrawn entrants are placed first and marked in used, so the literal search is left with
  // the slots up to last. With 8 entrants and 5 and 6 withdrawn, their block takes slot 3 and last
  // is 2.
  const int last = placeWithdrawnBlock(field, used, block);
  const auto literal = testing::literalSearch(
      n, [&](int a, int b) { return mayMeet(field, a, b); }, used, last);
  bool agrees = found == literal.found;
  if (found && agrees) {
    agrees = std::equal(literal.slots.begin(), literal.slots.end(), slots.begin()) &&
             std::equal(block.begin() + last + 1, block.end(), slots.begin() + last + 1);
  }
  return {found, agrees};
}

TEST(ExhaustiveSearchTest, FindsThePairingTheLiteralSearchFindsFirst) {
  std::mt19937 random(7031);
  int paired = 0;
  int impossible = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 2 * std::uniform_int_distribution<int>(1, 6)(random);
    const int rounds = std::uniform_int_distribution<int>(0, n)(random);
    const double keep = std::uniform_real_distribution<double>(0.3, 1.0)(random);
    auto state = testing::makeState(n, rounds + 1);
    const int withdrawals = std::uniform_int_distribution<int>(0, n - 1)(random);
    std::vector<int> entrants(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x) entrants[static_cast<std::size_t>(x)] = x;
    // Withdrawals are taken from the front of a shuffled list, so they are random yet no entrant
    // is drawn twice, and at most n - 1 leave.
    std::shuffle(entrants.begin(), entrants.end(), random);
    for (int k = 0; k < withdrawals; ++k)
      testing::withdraw(*state, entrants[static_cast<std::size_t>(k)],
                        std::uniform_int_distribution<int>(0, rounds + 1)(random));
    const auto history = testing::historyOf(testing::randomHistory(random, n, rounds, keep), n);
    const Comparison result = compareWithLiteralSearch(*state, history);
    ASSERT_TRUE(result.agrees) << "trial " << trial;
    ++(result.found ? paired : impossible);
  }
  // The fields cover both outcomes.
  EXPECT_GT(paired, 100);
  EXPECT_GT(impossible, 100);
}

TEST(ExhaustiveSearchTest, HasNoLimitOnTheAllowedPairs) {
  // 20 entrants after two rounds: at least 170 allowed pairs, more than the 149 the DOS list
  // held.
  std::mt19937 random(99);
  for (int trial = 0; trial < 20; ++trial) {
    auto state = testing::makeState(20, 3);
    // 20 entrants make 190 pairs, and two rounds of at most 10 games take away at most 20, which
    // leaves 170.
    const auto history = testing::historyOf(testing::randomHistory(random, 20, 2, 1.0), 20);
    const Comparison result = compareWithLiteralSearch(*state, history);
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.agrees) << "trial " << trial;
  }
}

TEST(ExhaustiveSearchTest, TwoOddGroupsNeedTheirOnePairAcross) {
  // {0..4} and {5..9} have met across except 4-9; the literal search first pairs 8-9 and
  // has to back out of every order of the rest.
  std::vector<Round> history;
  for (int shift = 0; shift < 5; ++shift) {
    Round games;
    // Five shifts would pair each of 0 to 4 once with each of 5 to 9, 25 games; the condition
    // drops 4-9, at shift 0. Two groups of five cannot pair up within themselves, so 4-9 is
    // forced.
    for (int i = 0; i < 5; ++i)
      if (!(i == 4 && (i + shift) % 5 == 4)) games.push_back({i, 5 + (i + shift) % 5});
    history.push_back(games);
  }
  auto state = testing::makeState(10, 6);
  const auto parsed = testing::historyOf(history, 10);
  const SwissField field = makeSwissField(*state, parsed);
  PairingSlots slots(5);
  ASSERT_TRUE(searchPairings(field, slots));
  EXPECT_EQ(slots, (PairingSlots{{7, 8}, {5, 6}, {4, 9}, {2, 3}, {0, 1}}));
  EXPECT_TRUE(compareWithLiteralSearch(*state, parsed).agrees);
}

TEST(ExhaustiveSearchTest, LeavesTheWithdrawnBlockInPlace) {
  // 7 the bye, then 6 and 5 withdrawn: 5-6 keep the last slot and the bye stays with the
  // active field.
  auto state = testing::makeStateWithBye(8, 2);
  testing::withdraw(*state, 6, 2);
  testing::withdraw(*state, 5, 2);
  const SwissField field = makeSwissField(*state, testing::historyOf({{{0, 1}, {2, 3}}}, 8));
  PairingSlots slots(4);
  ASSERT_TRUE(searchPairings(field, slots));
  EXPECT_EQ(slots[3], (Pair{5, 6}));
  EXPECT_TRUE(compareWithLiteralSearch(*state, testing::historyOf({{{0, 1}, {2, 3}}}, 8)).agrees);
}

}  // namespace
}  // namespace palvio::pairing
