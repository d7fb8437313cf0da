#include "pairing/pairing_history.h"
#include "pairing/history_from_files.h"

#include <gtest/gtest.h>

#include "core/round_file.h"
#include "fixtures/temp_dir.h"
#include "pairing_fixture.h"
#include "platform/files.h"

namespace palvio::pairing {
namespace {

using testing::Round;
using testing::roundFileBytes;

TEST(PairingHistoryTest, KeepsTheFirstHalfFieldOfRecordsOfEachRound) {
  // A team round: two team matches, then six board records whose slot numbers would read as
  // meetings of teams 1 and 5 if they counted.
  std::vector<core::PairingRecord> teamRound = testing::recordsOf({{0, 3}, {2, 1}});
  for (int board = 0; board < 6; ++board) teamRound.push_back(core::newPairingRecord(1, 5));
  const std::vector<std::optional<std::string>> files = {
      palvio::testing::roundFile(1, 0, teamRound),
  };
  auto history = testing::historyFromRoundFiles(files, 4);
  ASSERT_EQ(history.rounds.size(), 1u);
  EXPECT_EQ(history.rounds[0], (Round{{0, 3}, {2, 1}}));
}

TEST(PairingHistoryTest, MissingAndShortFilesGiveWhatTheyHold) {
  const std::string full = roundFileBytes({{0, 1}, {2, 3}});
  const std::vector<std::optional<std::string>> files = {
      std::nullopt,                // round 1: no file
      full.substr(0, 3),           // round 2: shorter than its header
      full.substr(0, 4 + 10 + 9),  // round 3: one whole record and a piece
      full,                        // round 4
  };
  auto history = testing::historyFromRoundFiles(files, 4);
  ASSERT_EQ(history.rounds.size(), 4u);
  EXPECT_TRUE(history.rounds[0].empty());
  EXPECT_TRUE(history.rounds[1].empty());
  EXPECT_EQ(history.rounds[2], (Round{{0, 1}}));
  EXPECT_EQ(history.rounds[3], (Round{{0, 1}, {2, 3}}));
}

TEST(PairingHistoryTest, KeepsNumbersOutsideTheFieldAsTheyAre) {
  const std::vector<std::optional<std::string>> files = {roundFileBytes({{-7, 1}, {2, 3000}})};
  EXPECT_EQ(testing::historyFromRoundFiles(files, 4).rounds[0], (Round{{-7, 1}, {2, 3000}}));
}

TEST(PairingHistoryTest, ReadsTheRoundsBeforeTheOneBeingPaired) {
  testing::TempDir dir;
  dir.write("TURNO.001", roundFileBytes({{0, 1}, {2, 3}}));  // as copied from DOS
  dir.write("Turno.003", roundFileBytes({{0, 3}, {1, 2}}));
  dir.write("Turno.004", roundFileBytes({{0, 2}, {1, 3}}));  // the round being paired
  platform::DataDir files(dir.path());
  auto state = testing::makeState(4, 4);
  auto history = pairingHistory(testing::roundsRead(*state, files), state->currentRound);
  ASSERT_EQ(history.rounds.size(), 3u);
  EXPECT_EQ(history.rounds[0], (Round{{0, 1}, {2, 3}}));
  EXPECT_TRUE(history.rounds[1].empty());
  EXPECT_EQ(history.rounds[2], (Round{{0, 3}, {1, 2}}));
}

}  // namespace
}  // namespace palvio::pairing
