/*
 * Checks what the pairing engine asks of a tournament's past: who may meet, who is withdrawn by a
 * round, and how many whites an entrant has had. A field is built once from the state and the
 * earlier rounds, then queried. Random tournaments compare its answers with a plain reader that
 * parses the round files again at each query, and small hand-made histories fix the rules for
 * cycles, withdrawals, returns and damaged values. The reader knows nothing of return rounds, so
 * those are covered only by a hand-made case.
 */
#include "pairing/swiss_field.h"
#include "pairing/history_from_files.h"

#include <gtest/gtest.h>

#include <random>

#include "core/round_file.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using testing::makeState;
using testing::Round;

// The queries answered the slow way: straight from the round files, every time.
struct FileReader {
  const core::TournamentState& state;
  const std::vector<std::optional<std::string>>& files;

  std::vector<core::PairingRecord> games(int round) const {
    // A round outside the files and a missing file both give no games, so callers can walk back
    // over gaps without checking.
    if (round < 1 || round > static_cast<int>(files.size())) return {};
    const auto& bytes = files[static_cast<std::size_t>(round - 1)];
    if (!bytes) return {};
    // The limit of n/2 records drops the surplus one that randomRoundFile writes.
    return core::parseRoundFile(*bytes, state.entrantCount / 2, 0).records;
  }
  bool listed(int x) const {
    for (int k = 0; k < state.withdrawals.count; ++k)
      if (state.withdrawals.entries[static_cast<std::size_t>(k)].entrant == x) return true;
    return false;
  }
  bool withdrawnBy(int x, int r) const {
    for (int k = 0; k < state.withdrawals.count; ++k) {
      const auto& entry = state.withdrawals.entries[static_cast<std::size_t>(k)];
      if (entry.entrant == x && entry.fromRound <= r) return true;
    }
    return false;
  }
  bool mayMeet(int a, int b) const {
    // Being listed is enough here, whatever the round of withdrawal: two listed entrants may meet
    // even if they did so earlier in the cycle.
    if (listed(a) && listed(b)) return true;
    const int start = state.cycleStarts[static_cast<std::size_t>(state.currentCycle)];
    // Only rounds from the start of the cycle to the one before the current count; when the cycle
    // starts with the current round the loop doesn't run.
    for (int r = state.currentRound - 1; r >= start; --r)
      for (const auto& game : games(r))
        if ((game.black == a && game.white == b) || (game.black == b && game.white == a))
          return false;
    return true;
  }
  WhiteHistory whites(int x, int before) const {
    WhiteHistory result;
    // Walking backwards makes the first white found the latest one, so lastRound is set once and
    // stays 0 when there is none. The opponent's withdrawal is judged at the round of the game,
    // not at the current round.
    for (int r = before - 1; r >= 1; --r)
      for (const auto& game : games(r))
        if (game.white == x && !withdrawnBy(game.black, r)) {
          ++result.games;
          if (result.lastRound == 0) result.lastRound = r;
        }
    return result;
  }
};

// Entrants are drawn independently, so one may appear twice in a round or even face itself; both
// sides of the comparison must cope with the same disorder.
std::optional<std::string> randomRoundFile(std::mt19937& random, int n) {
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> entrant(0, n - 1);
  if (percent(random) < 10) return std::nullopt;
  Round games;
  for (int k = 0; k < n / 2 + 1; ++k) {  // one record beyond n/2, which must not count
    int black = entrant(random);
    int white = entrant(random);
    if (percent(random) < 5) white = n + percent(random);  // damaged number
    games.push_back({black, white});
  }
  std::string bytes = testing::roundFileBytes(games);
  // Half the bytes leave a file that stops before its last record.
  if (percent(random) < 10) bytes.resize(bytes.size() / 2);
  return bytes;
}

TEST(SwissFieldTest, AnswersAsReadingTheRoundFilesAtEveryQuery) {
  std::mt19937 random(20240611);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 2 * std::uniform_int_distribution<int>(1, 6)(random);
    const int round = std::uniform_int_distribution<int>(1, 12)(random);
    auto state = makeState(n, round);
    const int cycles = std::uniform_int_distribution<int>(1, 3)(random);
    // Each start is drawn between the previous one and the current round, so cycles may share a
    // starting round and the last may have no earlier rounds at all.
    for (int cycle = 2; cycle <= cycles; ++cycle)
      testing::startCycle(
          *state, std::uniform_int_distribution<int>(
                      state->cycleStarts[static_cast<std::size_t>(cycle - 1)], round)(random));
    // The same entrant may be drawn more than once, and a withdrawal may start as late as round +
    // 1, after the round being paired.
    const int withdrawals = std::uniform_int_distribution<int>(0, n)(random);
    for (int k = 0; k < withdrawals; ++k)
      testing::withdraw(*state, std::uniform_int_distribution<int>(0, n - 1)(random),
                        std::uniform_int_distribution<int>(0, round + 1)(random));
    std::vector<std::optional<std::string>> files;
    // Only rounds before the current one get a file; in round 1 the history is empty.
    for (int r = 1; r < round; ++r) files.push_back(randomRoundFile(random, n));

    const SwissField field = makeSwissField(*state, testing::historyFromRoundFiles(files, n));
    const FileReader reader{*state, files};
    SCOPED_TRACE(::testing::Message() << "trial " << trial);
    for (int a = 0; a < n; ++a) {
      for (int b = 0; b < n; ++b)
        if (a != b) {
          ASSERT_EQ(mayMeet(field, a, b), reader.mayMeet(a, b)) << a << "-" << b;
        }
      for (int before = 1; before <= round; ++before) {
        const WhiteHistory expected = reader.whites(a, before);
        const WhiteHistory got = whiteHistory(field, a, before);
        ASSERT_EQ(got.games, expected.games) << a << " before " << before;
        ASSERT_EQ(got.lastRound, expected.lastRound) << a << " before " << before;
      }
    }
    // The range runs one past each end, so -1 and n, which are no entrants, must come back as not
    // withdrawn.
    for (int x = -1; x <= n; ++x)
      for (int r = 0; r <= round; ++r)
        ASSERT_EQ(isWithdrawnBy(field, x, r), reader.withdrawnBy(x, r));
  }
}

TEST(SwissFieldTest, RematchesAreForbiddenOnlyInsideTheCycle) {
  // Round 1: 0-1 2-3 4-5 (5 is the bye); round 2: 0-2 1-4 3-5; round 3 is being paired in a
  // cycle that began with round 2.
  auto state = testing::makeStateWithBye(6, 3);
  // 3 withdraws only from round 3, after meeting the bye in round 2, yet 3-5 stays allowed because
  // both are now in the withdrawal list.
  testing::withdraw(*state, 3, 3);
  testing::startCycle(*state, 2);
  const SwissField field = makeSwissField(
      *state, testing::historyOf({{{0, 1}, {2, 3}, {4, 5}}, {{0, 2}, {1, 4}, {3, 5}}}, 6));
  struct Case {
    int a, b;
    bool mayMeet;
  };
  for (const Case& c : std::vector<Case>{
           {0, 1, true},   // met before the cycle
           {0, 2, false},  // met in the cycle, either order
           {2, 0, false},
           {4, 5, true},  // the bye was met before the cycle
           {3, 5, true},  // both withdrawn: may meet again and again
           {1, 3, true},
           {0, 3, true},
       })
    EXPECT_EQ(mayMeet(field, c.a, c.b), c.mayMeet) << c.a << "-" << c.b;
}

TEST(SwissFieldTest, OneBackFromAWithdrawalPlaysWithTheFieldAndMeetsAsTheFieldMay) {
  // Round 1: 0-1 2-3 4-5 (5 the bye); 3 out of rounds 2 and 3, paired with the bye in round 2
  // and with 1 (out of round 3 only, a round asked to be missed) in round 3; round 4 is paired.
  auto state = testing::makeStateWithBye(6, 4);
  testing::withdraw(*state, 3, 2);
  testing::withdraw(*state, 1, 3);
  // Terms share their index with the withdrawal entries: 0 is the bye, 1 is entrant 3 and 2 is
  // entrant 1. A return round of 4 means out through round 3 and playing again in round 4.
  state->withdrawals.terms[1].returnRound = 4;
  state->withdrawals.terms[2].returnRound = 4;
  const SwissField field = makeSwissField(
      *state,
      testing::historyOf(
          {{{0, 1}, {2, 3}, {4, 5}}, {{0, 2}, {1, 4}, {3, 5}}, {{0, 4}, {3, 1}, {2, 5}}}, 6));
  EXPECT_EQ(field.withdrawnInOrder, (std::vector<int>{5})) << "only the bye is out of round 4";
  EXPECT_TRUE(isWithdrawnBy(field, 3, 3));
  EXPECT_FALSE(isWithdrawnBy(field, 3, 4));
  struct Case {
    int a, b;
    bool mayMeet;
  };
  for (const Case& c : std::vector<Case>{
           {2, 3, false},  // met over the board in round 1
           {3, 5, true},   // the bye, met while 3 was out: no meeting
           {1, 3, true},   // paired while both were out
           {0, 4, false},
       })
    EXPECT_EQ(mayMeet(field, c.a, c.b), c.mayMeet) << c.a << "-" << c.b;
}

TEST(SwissFieldTest, TheFirstRoundOfACycleReadsNoMeetings) {
  auto state = makeState(4, 3);
  // The cycle starts with the round being paired, so the meetings of rounds 1 and 2 all fall
  // before it.
  testing::startCycle(*state, 3);
  const SwissField field =
      makeSwissField(*state, testing::historyOf({{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}}, 4));
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      if (a != b) {
        EXPECT_TRUE(mayMeet(field, a, b));
      }
}

TEST(SwissFieldTest, ADamagedCycleNumberMakesEveryEarlierRoundCount) {
  auto state = makeState(4, 3);
  // No cycle 60 was started, so its starting round can't be relied on. 0-1 from round 1 and 1-3
  // from round 2 are both refused, while 0-3 never met.
  state->currentCycle = 60;
  const SwissField field =
      makeSwissField(*state, testing::historyOf({{{0, 1}, {2, 3}}, {{0, 2}, {1, 3}}}, 4));
  EXPECT_FALSE(mayMeet(field, 0, 1));
  EXPECT_FALSE(mayMeet(field, 1, 3));
  EXPECT_TRUE(mayMeet(field, 0, 3));
}

TEST(SwissFieldTest, WhitesAgainstTheByeOrAWithdrawnOpponentDoNotCount) {
  // 0 is white against the bye (5) in round 1, against 1 in round 2 and against 3 in round
  // 3, the round 3 withdraws from.
  auto state = testing::makeStateWithBye(6, 4);
  testing::withdraw(*state, 3, 3);
  const SwissField field = makeSwissField(
      *state,
      testing::historyOf(
          {{{5, 0}, {1, 2}, {3, 4}}, {{1, 0}, {3, 2}, {4, 5}}, {{3, 0}, {2, 4}, {1, 5}}}, 6));
  EXPECT_EQ(whiteHistory(field, 0, 4).games, 1);
  EXPECT_EQ(whiteHistory(field, 0, 4).lastRound, 2);
  // Before round 2 the only white of 0 is the one against the bye, which leaves no games.
  EXPECT_EQ(whiteHistory(field, 0, 2).games, 0);
  EXPECT_EQ(whiteHistory(field, 2, 4).games, 2);  // the white against 3 in round 2 counts
}

TEST(SwissFieldTest, TakesTheRankingAsAnOrderOfEveryEntrantOnce) {
  auto state = makeState(6, 1);
  // The second 4 and the out-of-range 9 and -1 are dropped, leaving 4, 1, 0; the entrants not
  // named, 2, 3 and 5, follow in number order. rankOf is the inverse of order, so entrant 2 stands
  // at index 3.
  testing::setRanking(*state, {4, 4, 9, -1, 1, 0});
  const SwissField field = makeSwissField(*state, {});
  EXPECT_EQ(field.order, (std::vector<int>{4, 1, 0, 2, 3, 5}));
  EXPECT_EQ(field.rankOf[2], 3);
}

TEST(SwissFieldTest, LimitRoundGrowsWithTheCycle) {
  auto state = makeState(10, 1);
  EXPECT_EQ(limitRound(makeSwissField(*state, {})), 10);
  // With 10 entrants, two further cycles move the limit from 10 to 26, 16 rounds later.
  state->currentCycle = 3;
  EXPECT_EQ(limitRound(makeSwissField(*state, {})), 26);
}

}  // namespace
}  // namespace palvio::pairing
