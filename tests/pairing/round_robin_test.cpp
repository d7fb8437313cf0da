/*
 * Checks the tables for all-play-all events and how they are repeated leg after leg with the
 * colours reversed. The table tests read the flat number list directly, while the others set up a
 * small tournament state, pair a round and compare the pairs, black first. Table numbers count
 * from 1 and entrants from 0, so 1-4 in a table is {0, 3} in a pair. Some tests inspect what
 * pairRoundRobinRound returns; others go through pairIntoState, which writes the result back so
 * that the next round sees the leg it opened.
 */
#include "pairing/round_robin.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "pairing/pair_round.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using testing::pairedRound;
using testing::Round;

// "1-4 2-3 / 4-3 1-2 / ..." as the published tables write them.
std::string tableText(int n) {
  const auto table = bergerTable(n);
  std::ostringstream text;
  for (std::size_t i = 0; i < table.size(); i += 2) {
    // A row is n numbers, so with n = 4 the second row starts at i = 4 and gets the slash; i = 2
    // and i = 6 get a plain space.
    if (i > 0) text << (i % static_cast<std::size_t>(n) == 0 ? " / " : " ");
    // The int conversion makes an entry print as a number even if the table's element type is a
    // character type.
    text << int{table[i]} << "-" << int{table[i + 1]};
  }
  return text.str();
}

TEST(BergerTableTest, MatchesThePublishedTables) {
  EXPECT_EQ(tableText(4), "1-4 2-3 / 4-3 1-2 / 2-4 3-1");
  EXPECT_EQ(tableText(6), "1-6 2-5 3-4 / 6-4 5-3 1-2 / 2-6 3-1 4-5 / 6-5 1-4 2-3 / 3-6 4-2 5-1");
  EXPECT_EQ(tableText(8),
            "1-8 2-7 3-6 4-5 / 8-5 6-4 7-3 1-2 / 2-8 3-1 4-7 5-6 / 8-6 7-5 1-4 2-3 / "
            "3-8 4-2 5-1 6-7 / 8-7 1-6 2-5 3-4 / 4-8 5-3 6-2 7-1");
  EXPECT_EQ(tableText(14),
            "1-14 2-13 3-12 4-11 5-10 6-9 7-8 / 14-8 9-7 10-6 11-5 12-4 13-3 1-2 / "
            "2-14 3-1 4-13 5-12 6-11 7-10 8-9 / 14-9 10-8 11-7 12-6 13-5 1-4 2-3 / "
            "3-14 4-2 5-1 6-13 7-12 8-11 9-10 / 14-10 11-9 12-8 13-7 1-6 2-5 3-4 / "
            "4-14 5-3 6-2 7-1 8-13 9-12 10-11 / 14-11 12-10 13-9 1-8 2-7 3-6 4-5 / "
            "5-14 6-4 7-3 8-2 9-1 10-13 11-12 / 14-12 13-11 1-10 2-9 3-8 4-7 5-6 / "
            "6-14 7-5 8-4 9-3 10-2 11-1 12-13 / 14-13 1-12 2-11 3-10 4-9 5-8 6-7 / "
            "7-14 8-6 9-5 10-4 11-3 12-2 13-1");
}

TEST(BergerTableTest, EveryTableMeetsEveryPairOnceAndAlternatesTheLastNumber) {
  for (int n : {4, 6, 8, 10, 12, 14}) {
    SCOPED_TRACE(n);
    const auto table = bergerTable(n);
    // n - 1 rows of n / 2 pairs, two numbers each: n = 6 gives 30 numbers, or 15 pairs, exactly as
    // many as six entrants can form. With no pair repeated, as checked below, none can be absent.
    ASSERT_EQ(table.size(), static_cast<std::size_t>((n - 1) * n));
    std::set<std::pair<int, int>> met;
    for (int row = 0; row < n - 1; ++row) {
      std::set<int> inRow;
      for (int k = 0; k < n; k += 2) {
        const int black = table[static_cast<std::size_t>(row * n + k)];
        const int white = table[static_cast<std::size_t>(row * n + k + 1)];
        inRow.insert(black);
        inRow.insert(white);
        // The smaller number goes first, so 1-4 and 4-1 count as the same meeting and a repeat
        // with reversed colours fails too.
        EXPECT_TRUE(met.insert({std::min(black, white), std::max(black, white)}).second);
        if (black == n || white == n) {
          // The last number is white in rows 0, 2, 4 and black in the odd rows: for n = 4 the rows
          // hold 1-4, then 4-3, then 2-4.
          EXPECT_EQ(white == n, row % 2 == 0) << "row " << row;
        }
      }
      // n distinct numbers with smallest 1 and largest n can only be 1 to n, so the three checks
      // together prove that everyone plays once in the row.
      EXPECT_EQ(inRow.size(), static_cast<std::size_t>(n));
      EXPECT_EQ(*inRow.begin(), 1);
      EXPECT_EQ(*inRow.rbegin(), n);
    }
  }
  // Sizes outside the even numbers 4 to 14 give an empty table, not an error.
  for (int n : {2, 3, 5, 16}) EXPECT_TRUE(bergerTable(n).empty()) << n;
}

std::unique_ptr<core::TournamentState> roundRobinState(int n, int round) {
  auto state = testing::makeState(n, round);
  state->roundRobinMode = core::RoundRobinMode::kTableColours;
  return state;
}

// Pairs the round the state is at and puts the pairs and a new leg into the state.
RoundOutcome pairIntoState(core::TournamentState& state, const PairingHistory& history = {}) {
  // The round comes from state.currentRound, so a caller sets that first.
  const RoundPairing paired = pairRound(state, currentRoundOf(state), history);
  assignTables(state, tablesWithRound(state, state.currentRound, paired));
  return paired.outcome;
}

TEST(RoundRobinTest, EachLegReversesTheColoursOfTheOneBefore) {
  auto state = roundRobinState(4, 1);
  struct Expected {
    RoundOutcome outcome;
    Round pairs;
  };
  const std::vector<Expected> rounds = {
      {RoundOutcome::kPaired, {{0, 3}, {1, 2}}},
      {RoundOutcome::kPaired, {{3, 2}, {0, 1}}},
      {RoundOutcome::kPaired, {{1, 3}, {2, 0}}},
      {RoundOutcome::kPairedNewLeg, {{3, 0}, {2, 1}}},  // 4 black against 1, 3 against 2
      {RoundOutcome::kPaired, {{2, 3}, {1, 0}}},
      {RoundOutcome::kPaired, {{3, 1}, {0, 2}}},
      {RoundOutcome::kPairedNewLeg, {{0, 3}, {1, 2}}},
  };
  // The rounds must run in order on one state: each call reads the cycle and colour mode that the
  // calls before it left there. Four entrants need three rounds a leg, so rounds 4 and 7 open new
  // ones.
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    SCOPED_TRACE(::testing::Message() << "round " << r + 1);
    state->currentRound = static_cast<std::int16_t>(r + 1);
    EXPECT_EQ(pairIntoState(*state), rounds[r].outcome);
    EXPECT_EQ(pairedRound(*state), rounds[r].pairs);
  }
  EXPECT_EQ(state->currentCycle, 3);
  // Slot 0 holds the number of cycles begun, and slot c the round in which cycle c began.
  EXPECT_EQ(state->cycleStarts[0], 3);
  EXPECT_EQ(state->cycleStarts[2], 4);
  EXPECT_EQ(state->cycleStarts[3], 7);
  // Two reversals, at rounds 4 and 7, bring the mode back to where it started.
  EXPECT_EQ(state->roundRobinMode, core::RoundRobinMode::kTableColours);
}

TEST(RoundRobinTest, FivePlayersUseTheSixTableWithTheByeAsNumberSix) {
  auto state = roundRobinState(6, 1);
  state->byeMode = core::ByeMode::kByePlayer;
  // Withdrawn from round 0, entrant 5 is out in every round, yet it keeps its place in the table:
  // 1-6 becomes {0, 5}.
  testing::withdraw(*state, 5, 0);
  const RoundRobinRound paired = pairRoundRobinRound(*state, 1);
  EXPECT_EQ(paired.outcome, RoundRobinOutcome::kPaired);
  EXPECT_EQ(paired.pairs, (Round{{0, 5}, {1, 4}, {2, 3}}));
}

TEST(RoundRobinTest, ARestartInTheSecondLegContinuesItReversed) {
  // As loaded: Palvio3.Dat says cycle 2 began with round 4, Turno.004 says mode 2.
  auto state = roundRobinState(4, 5);
  state->currentCycle = 2;
  state->cycleStarts[0] = 2;
  state->cycleStarts[2] = 4;
  state->roundRobinMode = core::RoundRobinMode::kReversedColours;
  const RoundRobinRound paired = pairRoundRobinRound(*state, 5);
  EXPECT_EQ(paired.outcome, RoundRobinOutcome::kPaired);
  // Round 5 is one round after the leg's start in round 4, so it takes the second row, 4-3 1-2,
  // and swaps each pair: 3-4 2-1, or {2, 3} {1, 0}.
  EXPECT_EQ(paired.pairs, (Round{{2, 3}, {1, 0}}));
  EXPECT_EQ(paired.newLeg, std::nullopt);
}

TEST(RoundRobinTest, ALegThatCannotBeRecordedPairsNothing) {
  // Cycle 49 began in round 100 and its three rounds end with 102, so round 103 would need a cycle
  // 50. The cycle numbers 0 and 50 must be refused in the same way.
  for (int cycle : {49, 0, 50}) {
    auto state = roundRobinState(4, 103);
    state->currentCycle = static_cast<std::int16_t>(cycle);
    state->cycleStarts[0] = static_cast<std::int16_t>(cycle);
    state->cycleStarts[49] = 100;
    const RoundRobinRound paired = pairRoundRobinRound(*state, 103);
    EXPECT_EQ(paired.outcome, RoundRobinOutcome::kCycleTableFull) << cycle;
    EXPECT_TRUE(paired.pairs.empty());
    EXPECT_EQ(paired.newLeg, std::nullopt);
  }
}

TEST(RoundRobinTest, ALegStartAfterTheRoundOpensANewLeg) {
  auto state = roundRobinState(4, 2);
  // Round 2 lies before the recorded start, so its distance from the start, 2 - 9, is no row of
  // the table. The leg is opened afresh at round 2 with the first row reversed.
  state->cycleStarts[1] = 9;
  EXPECT_EQ(pairIntoState(*state), RoundOutcome::kPairedNewLeg);
  EXPECT_EQ(state->cycleStarts[2], 2);
  EXPECT_EQ(pairedRound(*state), (Round{{3, 0}, {2, 1}}));
}

TEST(RoundRobinTest, FieldsWithoutATableArePairedSwiss) {
  // 16 entrants: round 1 in roster order, round 2 without rematches; with equal whites and
  // points the higher-ranked plays black.
  auto state = roundRobinState(16, 1);
  EXPECT_FALSE(usesBergerTable(*state));
  // Asked directly, the table pairing only reports that it has no table; it is pairRound, below,
  // that turns to the Swiss pairing.
  EXPECT_EQ(pairRoundRobinRound(*state, 1).outcome, RoundRobinOutcome::kNoTable);
  ASSERT_EQ(pairIntoState(*state), RoundOutcome::kPaired);
  const Round first = pairedRound(*state);
  EXPECT_EQ(first, (Round{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}}));

  state->currentRound = 2;
  ASSERT_EQ(pairIntoState(*state, testing::historyOf({first}, 16)), RoundOutcome::kPaired);
  EXPECT_EQ(pairedRound(*state),
            (Round{{0, 2}, {1, 3}, {4, 6}, {5, 7}, {8, 10}, {9, 11}, {12, 14}, {13, 15}}));
  // The Swiss pairing leaves the event marked as a round robin and opens no leg.
  EXPECT_EQ(state->roundRobinMode, core::RoundRobinMode::kTableColours);
  EXPECT_EQ(state->currentCycle, 1);
}

TEST(RoundRobinTest, PairRoundUsesTheTableInARoundRobinEvent) {
  // Nothing has been paired before round 4 here: the new leg follows from the round number and the
  // recorded start alone.
  auto state = roundRobinState(4, 4);
  EXPECT_EQ(pairIntoState(*state), RoundOutcome::kPairedNewLeg);
  EXPECT_EQ(pairedRound(*state), (Round{{3, 0}, {2, 1}}));
  state->roundRobinMode = core::RoundRobinMode::kSwiss;  // the same field in a Swiss event
  state->currentRound = 1;
  EXPECT_EQ(pairIntoState(*state), RoundOutcome::kPaired);
  EXPECT_EQ(pairedRound(*state), (Round{{0, 1}, {2, 3}}));
}

}  // namespace
}  // namespace palvio::pairing
