/*
 * Plays many random tournaments and checks each Swiss round against the rules, stated
 * independently of the pairing code. Before a round, Rules searches exhaustively for a pairing
 * without rematches, and the pairing must succeed exactly when one exists, except in the limit
 * round. If it fails, a new cycle is begun and the round paired again. The accepted round is
 * checked, stored and played, and someone may then withdraw, so each round builds on the state and
 * games left by the one before.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_map>

#include "pairing/swiss.h"
#include "pairing_fixture.h"
#include "random_tournament.h"

namespace palvio::pairing {
namespace {

using testing::RandomTournament;
using testing::Round;

// What the rules say about round R, worked out from the games as played, not from the files.
struct Rules {
  // Held by reference: a cycle begun after the Rules object was made is seen by its next answer.
  const core::TournamentState& state;
  const std::vector<Round>& played;

  bool listed(int x) const { return testing::isListed(state, x); }
  bool withdrawnBy(int x, int r) const {
    for (int k = 0; k < state.withdrawals.count; ++k) {
      const auto& entry = state.withdrawals.entries[static_cast<std::size_t>(k)];
      if (entry.entrant == x && entry.fromRound <= r) return true;
    }
    return false;
  }
  // Needs the games of every round from the cycle's start up to the current one, with round r at
  // index r - 1.
  bool metInCycle(int a, int b) const {
    const int start = state.cycleStarts[static_cast<std::size_t>(state.currentCycle)];
    for (int r = start; r < state.currentRound; ++r)
      for (const Pair& game : played[static_cast<std::size_t>(r - 1)])
        if ((game.black == a && game.white == b) || (game.black == b && game.white == a))
          return true;
    return false;
  }
  bool mayMeet(int a, int b) const { return (listed(a) && listed(b)) || !metInCycle(a, b); }

  // The entrants the withdrawn block leaves to the ordinary pairing: the unlisted ones, and
  // the first of the list when the list is odd.
  std::vector<int> outsideBlock() const {
    std::vector<int> free;
    for (int x = 0; x < state.entrantCount; ++x)
      if (!listed(x)) free.push_back(x);
    // The rest of the list is then even in number and can pair off among itself, as listed
    // entrants may always meet. With n = 6 and three withdrawn, 3 + 1 = 4 entrants remain to be
    // paired here.
    if (state.withdrawals.count % 2 == 1) free.push_back(state.withdrawals.entries[0].entrant);
    return free;
  }

  // Bits of the mask are positions in `free`, not entrant numbers. The memo holds answers for one
  // list and one set of meetings, so it can't be kept for another round.
  bool canPair(std::uint32_t mask, const std::vector<int>& free,
               std::unordered_map<std::uint32_t, bool>& memo) const {
    if (mask == 0) return true;
    if (auto found = memo.find(mask); found != memo.end()) return found->second;
    // The lowest entrant left has to be paired with someone, so trying its partners alone covers
    // every pairing. The mask isn't zero here, as __builtin_ctz requires.
    const int first = __builtin_ctz(mask);
    bool result = false;
    for (int other = first + 1; other < static_cast<int>(free.size()) && !result; ++other)
      if ((mask >> other & 1u) &&
          mayMeet(free[static_cast<std::size_t>(first)], free[static_cast<std::size_t>(other)]))
        result = canPair(mask & ~(1u << first) & ~(1u << other), free, memo);
    memo[mask] = result;
    return result;
  }
  bool pairingWithoutRematchExists() const {
    const auto free = outsideBlock();
    std::unordered_map<std::uint32_t, bool> memo;
    // The shift needs fewer than 32 entrants; the tournaments below have 20 at most.
    return canPair((1u << free.size()) - 1u, free, memo);
  }
};

void expectSoundRound(const core::TournamentState& state, const Round& round, const Rules& rules) {
  std::vector<int> seen(static_cast<std::size_t>(state.entrantCount), 0);
  for (const Pair& pair : round) {
    // These four stop the function before a number out of range is used as an index into `seen`.
    ASSERT_GE(pair.black, 0);
    ASSERT_LT(pair.black, state.entrantCount);
    ASSERT_GE(pair.white, 0);
    ASSERT_LT(pair.white, state.entrantCount);
    ++seen[static_cast<std::size_t>(pair.black)];
    ++seen[static_cast<std::size_t>(pair.white)];
    EXPECT_TRUE(rules.mayMeet(pair.black, pair.white))
        << "rematch " << pair.black << "-" << pair.white;
    const int round = state.currentRound;
    // A withdrawn entrant may stand first only if the second has withdrawn too; against an active
    // opponent it must be second.
    if (rules.withdrawnBy(pair.black, round)) {
      EXPECT_TRUE(rules.withdrawnBy(pair.white, round)) << pair.black << " first";
    }
  }
  for (int x = 0; x < state.entrantCount; ++x)
    EXPECT_EQ(seen[static_cast<std::size_t>(x)], 1) << "entrant " << x;
}

void withdrawSometimes(RandomTournament& tournament) {
  auto& state = *tournament.state;
  std::vector<int> active;
  for (int x = 0; x < state.entrantCount; ++x)
    if (!testing::isListed(state, x)) active.push_back(x);
  // At least three entrants stay active; above that, someone leaves after about 15 rounds in 100.
  if (active.size() <= 3 || std::bernoulli_distribution(0.85)(tournament.random)) return;
  const int x =
      active[std::uniform_int_distribution<std::size_t>(0, active.size() - 1)(tournament.random)];
  // Takes effect with the next round, so the game just played still counts as one against an
  // active entrant.
  testing::withdraw(state, x, state.currentRound + 1);
}

void playTournament(RandomTournament& tournament, int rounds) {
  auto& state = *tournament.state;
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round << ", cycle " << state.currentCycle);
    state.currentRound = static_cast<std::int16_t>(round);
    const Rules rules{state, tournament.games};
    // Must be worked out before the pairing, since a failure starts a new cycle and that changes
    // the answer.
    const bool pairable = rules.pairingWithoutRematchExists();
    std::optional<Round> paired = testing::swissRound(state, tournament.history());
    const bool limit = round == limitRound(makeSwissField(state, {}));
    // In the limit round the pairing gives up without a full search, so it may fail although a
    // pairing exists.
    if (!limit) {
      EXPECT_EQ(paired.has_value(), pairable);
    }
    if (!paired) {
      // The new cycle begins with this very round, so no meeting is barred and the second attempt
      // has to succeed.
      testing::startCycle(state, round);
      paired = testing::swissRound(state, tournament.history());
      ASSERT_NE(paired, std::nullopt);
    }
    expectSoundRound(state, *paired, rules);
    // A failed ASSERT leaves only the helper it stands in, so the loop has to stop by itself.
    if (::testing::Test::HasFatalFailure()) return;
    testing::putPairs(state, *paired);
    testing::playPairedRound(tournament);
    withdrawSometimes(tournament);
  }
}

TEST(SwissPropertyTest, LongRandomTournamentsPairSoundlyAndImpossibleOnlyWhenTheyMustBe) {
  int impossibleRounds = 0;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    std::mt19937 choose(seed);
    const bool teamMode = seed % 2 == 0;
    const int players = std::uniform_int_distribution<int>(3, teamMode ? 12 : 19)(choose);
    const bool withBye = players % 2 == 1;
    const int n = players + (withBye ? 1 : 0);
    SCOPED_TRACE(::testing::Message()
                 << "seed " << seed << ", " << n << (teamMode ? " teams" : " players"));
    RandomTournament tournament = testing::startRandomTournament(n, withBye, teamMode, seed);
    // An active entrant has n - 1 possible opponents in a cycle, so no cycle lasts longer than n -
    // 1 rounds and 2n + 3 rounds force at least two new ones. With n = 4 that is 11 rounds in
    // cycles of at most 3.
    playTournament(tournament, 2 * n + 3);
    if (::testing::Test::HasFatalFailure()) return;
    // Each impossible round begins one cycle, so the cycle number less one counts them.
    impossibleRounds += tournament.state->currentCycle - 1;
  }
  EXPECT_GT(impossibleRounds, 20);  // the tournaments reach impossible rounds, not just easy ones
}

}  // namespace
}  // namespace palvio::pairing
