// Withdrawals of the weekend open: from a round already paired, a return from the next round,
// and a round asked to be missed; what each leaves in the files and the tournament.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/withdrawals.h"
#include "fixtures/tournament_files.h"
#include "screen_rig.h"
#include "session/withdrawal.h"

namespace palvio::pairing {
namespace {

using palvio::testing::game;
using namespace testing;

// An entrant's number is its position here, 0 to 4. The count is odd, so the BYE joins the field
// as entrant 5.
const std::vector<std::string> kFive = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo",
                                        "Gialli Rosa"};

// The keys must be queued with `step` beforehand, since this call goes through the whole selection
// and returns only when it is over.
void run(ScreenRig& rig) {
  session::withdrawEntrant(rig.console, *rig.state, rig.files);
}

// Palvio5.Dat by hand: the count, a zero word, then entrant, fromRound, return and points.
std::string termsFile(const std::vector<std::array<std::int16_t, 4>>& entries) {
  std::string bytes;
  // Low byte first, whatever the machine's own order: 299 is 0x012B and becomes the bytes 2B 01.
  auto word = [&](std::int16_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  word(static_cast<std::int16_t>(entries.size()));
  word(0);
  // Each entry adds four words in array order, so two entries make a file of 4 + 2 * 8 = 20 bytes.
  for (const auto& entry : entries)
    for (const std::int16_t value : entry) word(value);
  return bytes;
}

// Reads just the first `entrantCount` places, the BYE's included: five players give six numbers.
std::vector<int> rankingOf(const core::TournamentState& state) {
  std::vector<int> order;
  for (int i = 0; i < state.entrantCount; ++i)
    order.push_back(state.ranking[static_cast<std::size_t>(i)].entrant);
  return order;
}

TEST(WeekendWithdrawals, FromARoundAlreadyPairedTheGameIsWonByTheOpponent) {
  ScreenRig rig;
  seatPlayers(*rig.state, kFive, 2);  // players 0..4, the BYE 5
  rig.state->resultsComplete = 0;     // round 2 paired, its results not in
  const std::vector<core::PairingRecord> round2 = {game(0, 3), game(2, 1, "40", ".."), game(4, 5)};
  std::copy(round2.begin(), round2.end(), rig.state->pairings.begin());
  rig.terminal.step({"Down", "Down", "Down", "Enter"});  // Neri Paolo
  rig.terminal.step({"S"});
  run(rig);

  // Round 2 is paired but not confirmed, so the withdrawal counts from round 2 itself and not from
  // round 3. The BYE's entry {5, 0} stays first.
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), palvio::testing::withdrawalFile(2, {{5, 0}, {3, 2}}));
  EXPECT_FALSE(rig.dir.exists("Palvio5.Dat")) << "a withdrawal has no terms";
  // Black wins the game white will not play; what was typed elsewhere stays.
  const std::vector<core::PairingRecord> expected = {game(0, 3, "FV", "FP"), game(2, 1, "40", ".."),
                                                     game(4, 5)};
  EXPECT_EQ(rig.dir.read("Bozza.002"), palvio::testing::roundFile(0, 0, expected));
  // Memory must agree with the file: FV beside entrant 0, the opponent, and FP beside entrant 3,
  // who leaves.
  EXPECT_EQ(rig.state->pairings[0], expected[0]);
  EXPECT_FALSE(rig.dir.exists("Turno.002")) << "the round file never holds a round not confirmed";
  EXPECT_TRUE(core::isWithdrawnBy(rig.state->withdrawals, 3, 2));
  EXPECT_EQ(rig.state->withdrawals.entries[1].fromRound, 2);
}

TEST(WeekendWithdrawals, AWithdrawnPlayerComesBackFromTheNextRound) {
  ScreenRig rig;
  seatPlayers(*rig.state, kFive, 3);
  // Entry 0 already belongs to the BYE, so the player goes in as entry 1 and the count becomes 2.
  rig.state->withdrawals.entries[1] = {1, 2};  // Bianchi out since round 2
  rig.state->withdrawals.count = 2;
  // Points equal the entrant's number, which gives the BYE the highest score, 5; only a rule that
  // ignores its points can still rank it last.
  for (std::size_t i = 0; i < 6; ++i) rig.state->standings[i].points = static_cast<std::int16_t>(i);
  rig.terminal.step({"Down", "Enter"});
  rig.terminal.step({"S"});
  run(rig);

  // Round 3 is over, so the return is set to round 4. A return of 0, as in the BYE's entry, means
  // there is none.
  EXPECT_EQ(rig.dir.read("Palvio5.Dat"), termsFile({{5, 0, 0, 0}, {1, 2, 4, 0}}));
  EXPECT_FALSE(rig.dir.exists("Palvio2.Dat")) << "the list itself is as it was";
  EXPECT_TRUE(core::isWithdrawnBy(rig.state->withdrawals, 1, 3)) << "round 3 stays missed";
  EXPECT_FALSE(core::isWithdrawnBy(rig.state->withdrawals, 1, 4));
  // Ranked by points again, only the BYE at the end.
  EXPECT_EQ(rankingOf(*rig.state), (std::vector<int>{4, 3, 2, 1, 0, 5}));
}

TEST(WeekendWithdrawals, ARoundAskedToBeMissedScoresNothingOrADraw) {
  for (const bool draw : {false, true}) {
    SCOPED_TRACE(draw ? "a draw's point" : "no point");
    ScreenRig rig;
    seatPlayers(*rig.state, kFive, 1);
    rig.terminal.step({"Down", "Down", "A"});  // Verdi Anna
    rig.terminal.step({"S"});
    // The first S confirms the player; this second answer decides the points for the missed round,
    // 1 for S and 0 for N.
    rig.terminal.step({draw ? "S" : "N"});
    run(rig);

    EXPECT_EQ(rig.dir.read("Palvio2.Dat"), palvio::testing::withdrawalFile(2, {{5, 0}, {2, 2}}));
    // Out from round 2 and back in round 3, so round 2 is the only one missed.
    EXPECT_EQ(rig.dir.read("Palvio5.Dat"),
              termsFile({{5, 0, 0, 0}, {2, 2, 3, static_cast<std::int16_t>(draw ? 1 : 0)}}));
    EXPECT_TRUE(core::isWithdrawnBy(rig.state->withdrawals, 2, 2));
    EXPECT_FALSE(core::isWithdrawnBy(rig.state->withdrawals, 2, 3));
    EXPECT_EQ(core::pointsWhileOut(rig.state->withdrawals, 2, 2), draw ? 1 : 0);
    EXPECT_EQ(rankingOf(*rig.state).back(), 5);
    EXPECT_EQ(rankingOf(*rig.state)[4], 2) << "out of the round to pair: with the withdrawn";
  }
}

TEST(WeekendWithdrawals, NoAbsenceOnceTheRoundIsPairedAndEscapeAsksNoMore) {
  ScreenRig rig;
  seatPlayers(*rig.state, kFive, 1);
  rig.terminal.step({"A"});
  rig.terminal.step({"Esc"});
  rig.terminal.step({"Esc"});
  // Copied before the run, so that the comparison covers the whole state and not just the
  // withdrawals.
  const core::TournamentState before = *rig.state;
  run(rig);
  EXPECT_TRUE(*rig.state == before);
  EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));

  ScreenRig paired;
  seatPlayers(*paired.state, kFive, 1);
  paired.state->resultsComplete = 0;
  paired.terminal.step({"A"});
  paired.terminal.step({"Esc"});
  run(paired);
  // One view for each step, taken before its keys: a question opened by A would show in the
  // second.
  ASSERT_EQ(paired.views().size(), 2u);
  EXPECT_EQ(paired.views()[1], paired.views()[0]) << "A does nothing on a round being played";
}

}  // namespace
}  // namespace palvio::pairing
