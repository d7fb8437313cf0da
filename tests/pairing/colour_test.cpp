/*
 * Checks which entrant of a pair allocateColours puts in black. Each case in the table gives one
 * pair with the history, points and ranking that decide it, and a second test covers pairs with
 * withdrawn entrants. The histories pass through round file bytes, makeSwissField joins them to
 * the state, and the colours are then allocated in place in the slots.
 */
#include <gtest/gtest.h>

#include "pairing/swiss.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using testing::Round;

struct ColourCase {
  const char* name;
  std::vector<Round> history;  // rounds 1 .. R - 1 of a 6-entrant field, 5 the bye
  // By entrant number; entrants past the end of the list keep no points.
  std::vector<int> points;
  // Entrants from first place down, so {1, 0} ranks 1 above 0; empty keeps entrant order.
  std::vector<int> ranking;
  Pair pair;      // as the pairing placed it
  Pair expected;  // black first
};

// Entrants 0 and 1 are the pair; 2, 3 and 4 are their opponents in the history.
const std::vector<ColourCase> kCases = {
    {"fewer whites gets white", {{{0, 2}}, {{3, 1}}}, {}, {}, {0, 1}, {1, 0}},
    {"fewer whites gets white, when it is second",
     {{{2, 0}}, {{3, 0}}, {{4, 1}}},
     {},
     {},
     {0, 1},
     {0, 1}},
    {"the older last white gets white", {{{2, 0}}, {{3, 1}}}, {}, {}, {0, 1}, {1, 0}},
    {"the older last white gets white, when it is second",
     {{{3, 1}}, {{2, 0}}},
     {},
     {},
     {0, 1},
     {0, 1}},
    {"walking back to the rounds where the whites differ",
     {{{3, 1}}, {{2, 0}}, {{4, 0}, {2, 1}}},
     {},
     {},
     {0, 1},
     {0, 1}},
    {"walking back, the other way", {{{2, 0}}, {{3, 1}}, {{4, 0}, {2, 1}}}, {}, {}, {0, 1}, {1, 0}},
    {"equal histories: more points plays black", {}, {2, 4}, {}, {0, 1}, {1, 0}},
    {"equal histories and points: the higher-ranked plays black", {}, {}, {1, 0}, {0, 1}, {1, 0}},
    {"equal histories and points, higher-ranked first already",
     {{{2, 0}, {3, 1}}},
     {},
     {},
     {0, 1},
     {0, 1}},
    {"counts differ but the last whites share a round: points decide",
     {{{2, 0}}, {{4, 0}, {3, 1}}},
     {0, 2},
     {},
     {0, 1},
     {1, 0}},
    {"a white against the bye in the last round does not count",
     {{{3, 1}}, {{5, 0}}},
     {},
     {},
     {0, 1},
     {1, 0}},
};

TEST(ColourTest, FollowsTheColourRule) {
  for (const ColourCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The history fills rounds 1 .. size, so two rounds of it put the state at round 3.
    auto state = testing::makeStateWithBye(6, static_cast<int>(c.history.size()) + 1);
    testing::setPoints(*state, c.points);
    if (!c.ranking.empty()) testing::setRanking(*state, c.ranking);
    const SwissField field = makeSwissField(*state, testing::historyOf(c.history, 6));
    PairingSlots slots = {c.pair};
    allocateColours(field, slots);
    EXPECT_EQ(slots[0], c.expected);
  }
}

TEST(ColourTest, WithdrawnEntrantsNeverStandFirstAgainstAnActiveOne) {
  auto state = testing::makeStateWithBye(6, 3);
  testing::withdraw(*state, 2, 3);
  testing::withdraw(*state, 3, 2);
  // Without the withdrawals 2 and 3 would keep black: 2 has had more whites than 0, and 3 a
  // later one than 1.
  const SwissField field =
      makeSwissField(*state, testing::historyOf({{{0, 1}, {4, 2}}, {{0, 4}, {1, 3}}}, 6));
  // Entrants recur, so these slots are separate cases and not a playable round. The bye, 5, counts
  // as withdrawn from round 0, which turns 5-4 into 4-5; 3-2 and 2-5 each hold two withdrawn
  // entrants and keep their order.
  PairingSlots slots = {{2, 0}, {3, 1}, {3, 2}, {5, 4}, {2, 5}};
  allocateColours(field, slots);
  EXPECT_EQ(slots, (PairingSlots{{0, 2}, {1, 3}, {3, 2}, {4, 5}, {2, 5}}));
}

}  // namespace
}  // namespace palvio::pairing
