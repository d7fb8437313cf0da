/*
 * Checks the saved tournament files against literal bytes and directory contents, so a change of
 * layout shows up even where writer and reader would agree with each other. Each test gets a fresh
 * temporary directory and state, lays down files or fills the state, calls one function and then
 * looks at the directory directly. Two tests install a fault for one file name and one kind of
 * call, to see what a failed delete or save leaves behind.
 */
#include "core/data_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/round_file.h"
#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::core {
namespace {

using palvio::testing::game;

class DataFilesTest : public ::testing::Test {
 protected:
  palvio::testing::TempDir dir;
  // Built from the path of dir, so dir has to stay declared before it.
  platform::DataDir files{dir.path()};
  std::unique_ptr<TournamentState> state = std::make_unique<TournamentState>();
};

TEST(RoundFileName, WritesOnlyTheDigitsThatAreThere) {
  struct Case {
    int round;
    const char* name;
  };
  // Either side of each change in digit count, the number is zero-padded to three places: 7 gives
  // 007, 10 gives 010.
  for (const Case& c : {Case{1, "Turno.001"}, Case{7, "Turno.007"}, Case{10, "Turno.010"},
                        Case{100, "Turno.100"}, Case{105, "Turno.105"}, Case{999, "Turno.999"}})
    EXPECT_EQ(roundFileName(c.round), c.name) << c.round;
}

TEST_F(DataFilesTest, DeleteRoundFilesStopsAtTheFirstMissingRound) {
  for (int round : {2, 3, 4, 6}) dir.write(roundFileName(round), "x");
  // Drafts go with their rounds; a draft without its round file is no round to delete.
  for (const char* draft : {"Bozza.002", "BOZZA.003", "Bozza.005"}) dir.write(draft, "x");
  // Starting at 3, rounds 3 and 4 go and the gap at 5 ends the run, so round 6 survives; round 2
  // lies below the start.
  EXPECT_TRUE(deleteRoundFiles(files, 3));
  EXPECT_TRUE(dir.exists("Turno.002"));
  EXPECT_TRUE(dir.exists("Bozza.002"));
  EXPECT_FALSE(dir.exists("Turno.003"));
  EXPECT_FALSE(dir.exists("BOZZA.003"));
  EXPECT_FALSE(dir.exists("Turno.004"));
  EXPECT_TRUE(dir.exists("Bozza.005"));
  EXPECT_TRUE(dir.exists("Turno.006"));
}

TEST_F(DataFilesTest, DeleteRoundFilesFindsFilesCopiedFromDosInCapitals) {
  dir.write("TURNO.001", "x");
  dir.write("TURNO.002", "x");
  EXPECT_TRUE(deleteRoundFiles(files, 1));
  EXPECT_FALSE(dir.exists("TURNO.001"));
  EXPECT_FALSE(dir.exists("TURNO.002"));
}

TEST_F(DataFilesTest, DeleteRoundFilesReportsAFileItCouldNotDelete) {
  for (int round : {3, 4, 5}) dir.write(roundFileName(round), "x");
  palvio::testing::FailOnName fault("Turno.004", EIO, platform::FileCall::kRemove);
  files.setFaultInjector(&fault);
  // The failure on round 4 ends the run with false: round 3 is already gone and is not restored,
  // and round 5 is never reached.
  EXPECT_FALSE(deleteRoundFiles(files, 3));
  EXPECT_FALSE(dir.exists("Turno.003"));
  EXPECT_TRUE(dir.exists("Turno.004"));
  EXPECT_TRUE(dir.exists("Turno.005"));
}

TEST_F(DataFilesTest, WritersLayTheRecordsDownByteForByte) {
  state->cycleStarts = {};
  state->cycleStarts[0] = 2;
  state->cycleStarts[1] = 1;
  // Two different bytes show the order: 0x0105 is stored low byte first, as 05 01.
  state->cycleStarts[2] = 0x0105;
  ASSERT_TRUE(saveCycleTable(*state, files));
  std::string cycles(100, '\0');
  // The explicit length is needed because the literal contains NULs, at which a plain C string
  // would end.
  cycles.replace(0, 6, std::string("\x02\x00\x01\x00\x05\x01", 6));
  EXPECT_EQ(dir.read("Palvio3.Dat"), cycles);

  state->withdrawals.count = 2;
  state->withdrawals.entries[0] = {5, 0};
  state->withdrawals.entries[1] = {-1, 0x0203};
  state->withdrawals.entries[2] = {9, 9};  // not in use
  ASSERT_TRUE(writeWithdrawalFile(*state, files));
  // Three slots of 4 bytes: the count padded with zeros, then two low-byte-first words per entry,
  // so -1 becomes ff ff. The third entry lies beyond the count and is left out.
  EXPECT_EQ(dir.read("Palvio2.Dat"),
            std::string("\x02\x00\x00\x00\x05\x00\x00\x00\xff\xff\x03\x02", 12));

  state->tournamentName.fill('T');
  state->tournamentName[69] = '\0';
  state->roster[0] = palvio::testing::typedName("ROSSI");
  state->roster[1] = byeEntrantName();
  state->roster[2] = palvio::testing::typedName("NOT SAVED");
  // The count of 2 limits what is written, so the third name must not add to the size checked
  // below.
  ASSERT_TRUE(writeRosterFile(*state, files, 2));
  std::string roster = dir.read("Palvio1.Dat");
  ASSERT_EQ(roster.size(), 70u + 2 * 31);
  EXPECT_EQ(roster.substr(0, 70), std::string(69, 'T') + '\0');
  EXPECT_EQ(roster.substr(70, 31), std::string("ROSSI") + std::string(25, ' ') + '\0');
  EXPECT_EQ(roster.substr(101, 31), std::string(kByeText) + std::string(2, '\0'));
}

TEST_F(DataFilesTest, EmptyWithdrawalListIsOneSlot) {
  state->withdrawals.count = 0;
  ASSERT_TRUE(writeWithdrawalFile(*state, files));
  EXPECT_EQ(dir.read("Palvio2.Dat"), std::string(4, '\0'));
}

TEST_F(DataFilesTest, RoundFileHoldsTheRecordsOfTheModeAndTheBlockAfterThem) {
  struct Case {
    TeamMode teamMode;
    int entrants;
    std::size_t records;
  };
  for (const Case& c : {Case{TeamMode::kIndividual, 6, 3}, Case{TeamMode::kTeams, 4, 8}}) {
    SCOPED_TRACE(static_cast<int>(c.teamMode));
    state->teamMode = c.teamMode;
    state->roundRobinMode = RoundRobinMode::kReversedColours;
    state->entrantCount = static_cast<std::int16_t>(c.entrants);
    // Every slot is filled, not just those the mode uses, so writing too many records would change
    // the size. Black equals the slot index, which identifies the last record read back.
    for (std::size_t i = 0; i < kPairingSlots; ++i)
      state->pairings[i] = game(static_cast<int>(i), 1, "40", "24");
    std::vector<RoundScore> scores(static_cast<std::size_t>(c.entrants),
                                   RoundScore{2, 16, 0, 0, 0, 0});
    ASSERT_TRUE(writeRoundFile(*state, files, 12, scores));

    std::string bytes = dir.read("Turno.012");
    // Four bytes of mode words, 10 per record and 12 per score: 4 + 30 + 72 = 106 for the
    // individual case, 4 + 80 + 48 = 132 for teams.
    EXPECT_EQ(bytes.size(), 4 + 10 * c.records + 12 * scores.size());
    RoundFileContents contents = parseRoundFile(bytes, static_cast<int>(c.records), c.entrants);
    EXPECT_EQ(contents.teamMode, static_cast<std::int16_t>(c.teamMode));
    EXPECT_EQ(contents.roundRobinMode, 2);
    ASSERT_EQ(contents.records.size(), c.records);
    EXPECT_EQ(contents.records.back().black, static_cast<int>(c.records) - 1);
    ASSERT_EQ(contents.scores.size(), scores.size());
    EXPECT_EQ(contents.scores.back().discBalance, 16);
  }
}

TEST_F(DataFilesTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  dir.write("Palvio3.Dat", "old");
  palvio::testing::FailOnName fault("Palvio3.Dat", ENOSPC, platform::FileCall::kWrite);
  files.setFaultInjector(&fault);
  EXPECT_FALSE(saveCycleTable(*state, files));
  // A write that fails for lack of space must leave the earlier contents whole, neither truncated
  // nor mixed with new bytes.
  EXPECT_EQ(dir.read("Palvio3.Dat"), "old");
}

}  // namespace
}  // namespace palvio::core
