// The save of a round changed by hand: the round file replaced whole, then the state's records
// and the tournament's round; a failed save leaves both as they were.
#include "session/pairing_change.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/tournament_reading.h"
#include "fixtures/file_faults.h"
#include "fixtures/tournament_value.h"
#include "pairing/screen_rig.h"

namespace palvio::session {
namespace {

using palvio::testing::game;
using namespace pairing::testing;

std::string unplayed(const std::vector<core::PairingRecord>& games) {
  return palvio::testing::roundFile(0, 0, games);
}

const std::vector<std::string> kFour = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};

// Round 1 of four players as paired, on file and in the state, with a draft of its scores.
void pairedRound(ScreenRig& rig) {
  seatPlayers(*rig.state, kFour);
  const std::string paired = unplayed({game(0, 1), game(2, 3)});
  rig.dir.write("Turno.001", paired);
  rig.dir.write("Bozza.001", "4024");
  rig.state->lastRound = rig.state->currentRound = 1;
  rig.state->pairings[0] = game(0, 1);
  rig.state->pairings[1] = game(2, 3);
  palvio::testing::heldRounds(*rig.state, rig.files);
}

pairing::PairingTable exchanged(const core::TournamentState& state) {
  pairing::PairingTable table = state.pairings;
  table[0] = game(2, 1);
  table[1] = game(0, 3);
  return table;
}

TEST(SaveChangedRound, TheRoundFileFirstThenTheTournament) {
  ScreenRig rig;
  pairedRound(rig);
  const pairing::PairingTable table = exchanged(*rig.state);
  ASSERT_TRUE(saveChangedRound(*rig.state, rig.files, table));
  const std::string changed = unplayed({game(2, 1), game(0, 3)});
  EXPECT_EQ(rig.dir.read("Turno.001"), changed);
  EXPECT_EQ(rig.state->pairings, table);
  ASSERT_EQ(rig.state->rounds.size(), 1u);
  EXPECT_EQ(rig.state->rounds[0], core::parseRound(changed, *rig.state));
  EXPECT_FALSE(rig.dir.exists("Bozza.001"));
}

TEST(SaveChangedRound, AFailedSaveLeavesTheFileAndTheStateAsPaired) {
  ScreenRig rig;
  pairedRound(rig);
  const core::TournamentState before = *rig.state;
  const std::string paired = rig.dir.read("Turno.001");
  palvio::testing::FailOnName fault("Turno.001", EIO);
  rig.files.setFaultInjector(&fault);
  EXPECT_FALSE(saveChangedRound(*rig.state, rig.files, exchanged(*rig.state)));
  rig.files.setFaultInjector(nullptr);
  EXPECT_TRUE(*rig.state == before);
  EXPECT_EQ(rig.dir.read("Turno.001"), paired);
  EXPECT_TRUE(rig.dir.exists("Bozza.001"));
}

}  // namespace
}  // namespace palvio::session
