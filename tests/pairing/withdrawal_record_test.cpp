// Recording a withdrawal: the entries appended, the room of the list, the ranking moves.
#include "pairing/withdrawal_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/withdrawals.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using Entries = std::vector<std::pair<int, int>>;

// Stops at `count`, because array elements past it are not entries; plain pairs let a whole list
// be compared at once.
Entries entriesOf(const core::WithdrawalList& list) {
  Entries entries;
  for (int i = 0; i < list.count; ++i)
    entries.emplace_back(list.entries[static_cast<std::size_t>(i)].entrant,
                         list.entries[static_cast<std::size_t>(i)].fromRound);
  return entries;
}

TEST(WithdrawalRecord, AppendsThePlayerAndTheByeEntryWhenTheListLacksIt) {
  struct Case {
    const char* name;
    int n;
    bool bye;
    Entries before;
    int entrant;
    Entries after;
    // Last and with a default, so that only the row about an unconfirmed round has to give it.
    bool confirmed = true;
  };
  // With round 3 confirmed a withdrawal counts from round 4. A missing bye entry is added after
  // the player's, with the same round, unless the entrant leaving is the bye entry itself.
  const std::vector<Case> table = {
      {"even field", 6, false, {}, 2, {{2, 4}}},
      {"bye entry listed", 6, true, {{5, 0}}, 2, {{5, 0}, {2, 4}}},
      {"bye entry not listed", 6, true, {{1, 3}}, 2, {{1, 3}, {2, 4}, {5, 4}}},
      {"the bye entry itself", 6, true, {}, 5, {{5, 4}}},
      {"round 3 paired, not confirmed: out of round 3",
       6,
       true,
       {{5, 0}},
       2,
       {{5, 0}, {2, 3}},
       false},
  };
  for (const Case& c : table) {
    auto state = testing::makeState(c.n, 3);
    state->resultsComplete = c.confirmed ? 1 : 0;
    if (c.bye) testing::giveBye(*state, c.n);
    for (const auto& [entrant, fromRound] : c.before) testing::withdraw(*state, entrant, fromRound);
    const auto list = withWithdrawal(*state, c.entrant);
    ASSERT_TRUE(list) << c.name;
    EXPECT_EQ(entriesOf(*list), c.after) << c.name;
  }
}

TEST(WithdrawalRecord, NinetyNineEntriesAreTheMost) {
  struct Case {
    const char* name;
    // These are entrants 0 to 97 at most, so neither entrant 200, who leaves, nor the bye entry
    // 298 is among them.
    int listed;      // entries already there, none of them the bye entry
    bool byeListed;  // the bye entry as entry 1 on top of them
    bool fits;
  };
  // A missing bye entry takes a place of its own: 97 + 2 = 99 still fits, while 98 + 2 = 100 does
  // not.
  const std::vector<Case> table = {
      {"98 and the bye entry: the 99th", 97, true, true},
      {"99 already", 98, true, false},
      {"98 without the bye entry, which would be the 100th", 98, false, false},
      {"97 without the bye entry", 97, false, true},
  };
  for (const Case& c : table) {
    auto state = testing::makeState(299, 3);
    testing::giveBye(*state, 299);
    if (c.byeListed) testing::withdraw(*state, 298, 0);
    for (int i = 0; i < c.listed; ++i) testing::withdraw(*state, i, 2);
    const auto before = entriesOf(state->withdrawals);
    // The check and the operation must agree, or a withdrawal announced as possible would then
    // yield no list.
    EXPECT_EQ(withdrawalFits(*state, 200), c.fits) << c.name;
    EXPECT_EQ(withWithdrawal(*state, 200).has_value(), c.fits) << c.name;
  }
}

TEST(WithdrawalRecord, ListedEntrantsGoToTheEndMostRecentFirst) {
  auto state = testing::makeState(6, 5);
  testing::setRanking(*state, {5, 1, 4, 0, 3, 2});
  testing::withdraw(*state, 2, 0);
  testing::withdraw(*state, 4, 3);
  testing::withdraw(*state, 9, 4);  // not in the field: skipped
  testing::withdraw(*state, 0, 6);
  moveWithdrawnToRankingEnd(*state);
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) order.push_back(state->ranking[static_cast<std::size_t>(i)].entrant);
  // Entrants 5, 1 and 3 keep their order. Behind them come the listed ones from the last entry
  // back to the first: 0, 4, 2. A bye entry listed first therefore ends up last.
  EXPECT_EQ(order, (std::vector<int>{5, 1, 3, 0, 4, 2}));
  EXPECT_EQ(state->ranking[6].entrant, 6) << "nothing moves past the field";
}

TEST(WithdrawalRecord, AReturnEndsTheWithdrawalWithTheNextRound) {
  auto state = testing::makeStateWithBye(6, 4);  // round 4 shown, the BYE is entrant 5
  testing::withdraw(*state, 2, 3);
  EXPECT_FALSE(mayWithdraw(*state, 2));
  EXPECT_FALSE(withReturn(*state, 5)) << "the BYE never comes back";
  EXPECT_FALSE(withReturn(*state, 1)) << "not withdrawn";
  const auto list = withReturn(*state, 2);
  ASSERT_TRUE(list);
  // The BYE holds entry 0 and the player entry 1. Round 4 is shown, so the return is round 5.
  EXPECT_EQ(list->terms[1].returnRound, 5);
  EXPECT_TRUE(core::isWithdrawnBy(*list, 2, 4)) << "the rounds it covered stay";
  EXPECT_FALSE(core::isWithdrawnBy(*list, 2, 5));
  // `withReturn` hands back a list of its own; it has to be stored before the next two checks can
  // see the return.
  state->withdrawals = *list;
  EXPECT_TRUE(mayWithdraw(*state, 2)) << "back: may leave again";
  EXPECT_FALSE(withReturn(*state, 2));
}

TEST(WithdrawalRecord, AnEntrantBackByTheNextRoundStaysInItsPlace) {
  auto state = testing::makeState(6, 4);
  testing::setRanking(*state, {5, 1, 4, 0, 3, 2});
  testing::withdraw(*state, 4, 3);
  testing::withdraw(*state, 1, 2);
  // Entry 1 is entrant 1, the second one withdrawn above. Its return in round 5 is the round after
  // the current one, so only entrant 4 moves to the end.
  state->withdrawals.terms[1].returnRound = 5;
  moveWithdrawnToRankingEnd(*state);
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) order.push_back(state->ranking[static_cast<std::size_t>(i)].entrant);
  EXPECT_EQ(order, (std::vector<int>{5, 1, 0, 3, 2, 4}));
}

TEST(WithdrawalRecord, ListedMeansAnyEntryWhateverItsRound) {
  auto state = testing::makeState(6, 1);
  // The withdrawal starts in round 7 while the tournament is at round 1, and still counts as
  // listed.
  testing::withdraw(*state, 3, 7);
  EXPECT_TRUE(isListed(state->withdrawals, 3));
  EXPECT_FALSE(isListed(state->withdrawals, 2));
  // The entry for entrant 3 is still in the array, but a negative count must hide it as a count of
  // zero would.
  state->withdrawals.count = -4;  // damaged: no entries
  EXPECT_FALSE(isListed(state->withdrawals, 3));
}

}  // namespace
}  // namespace palvio::pairing
