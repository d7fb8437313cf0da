// The tournament value: the one reader of the disc fields, and the rounds read once from their
// files.
#include "core/game_result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tournament_reading.h"
#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::core {
namespace {

using palvio::testing::game;

// Decoding takes the two fields together: "40" against "x4" keeps nothing of the 40, because one
// field that does not decode makes the whole result not entered.
TEST(GameResult, DecodedFromBothDiscFieldsOrNotEntered) {
  struct Case {
    const char* black;
    const char* white;
    GameResult result;
  };
  const Case cases[] = {
      {"40", "24", GameResult::played(40, 24)},
      {"00", "64", GameResult::played(0, 64)},
      {"07", "07", GameResult::played(7, 7)},
      // Beyond the board: still the discs typed, told apart by isValid.
      {"64", "01", GameResult::played(64, 1)},
      {"..", "..", GameResult::notEntered()},
      {"4.", "..", GameResult::notEntered()},  // half typed
      {"40", "x4", GameResult::notEntered()},  // a damaged file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.black) + "--" + c.white);
    const GameResult result = decodeGameResult(game(0, 1, c.black, c.white));
    EXPECT_EQ(result, c.result);
    // Checked on the not-entered rows too, so the difference and the two disc counts must agree
    // even where there is no score; 00 against 64 gives -64.
    EXPECT_EQ(result.blackDifference(), result.blackDiscs() - result.whiteDiscs());
  }
  // Validity is a separate question from decoding: 64 and 1 decode as played, but their 65 discs
  // exceed the board's 64 squares. A result not entered is not valid either, so a false here does
  // not tell which of the two it is.
  EXPECT_TRUE(GameResult::played(32, 32).isValid());
  EXPECT_FALSE(GameResult::played(64, 1).isValid());
  EXPECT_FALSE(GameResult::notEntered().isValid());
  EXPECT_EQ(GameResult::notEntered().blackDifference(), 0);
}

TEST(GameResult, EncodedAsTheRoundFileHoldsIt) {
  for (const GameResult result :
       {GameResult::played(40, 24), GameResult::played(5, 0), GameResult::notEntered()}) {
    // The record starts with other discs, so an encode that left either field alone would decode
    // as 11 or 22 and fail the comparison.
    PairingRecord record = game(2, 3, "11", "22");
    encodeGameResult(result, record);
    EXPECT_EQ(decodeGameResult(record), result);
    // A field is two characters and a terminator, and encoding over old discs must keep the
    // terminator.
    EXPECT_EQ(record.blackDiscs[2], '\0');
    EXPECT_EQ(discField(result, true), record.blackDiscs);
    EXPECT_EQ(discField(result, false), record.whiteDiscs);
  }
  // A single digit is padded with a zero, giving the two-digit form that decoding reads back.
  EXPECT_EQ(discField(GameResult::played(5, 0), true), (DiscField{'0', '5', '\0'}));
  EXPECT_TRUE(nothingTyped(game(0, 1)));
  // Half-typed discs decode as not entered, yet something was typed, so a not-entered result does
  // not prove that the fields are blank.
  EXPECT_FALSE(nothingTyped(game(0, 1, "4.", "..")));
}

TEST(GameResult, AGameNotPlayedIsTwoMarksAndGivesNobodyDiscs) {
  using Kind = GameResult::Kind;
  struct Case {
    const char* black;
    const char* white;
    GameResult result;
    // 1 is a win, -1 a loss and 0 neither. Both sides are stated because one is not always the
    // other's negative: FP against FP is -1 for both.
    int blackOutcome, whiteOutcome;
  };
  const Case cases[] = {
      {"FV", "FP", GameResult::unplayed(Kind::kUnplayedBlackWins), 1, -1},
      {"FP", "FV", GameResult::unplayed(Kind::kUnplayedWhiteWins), -1, 1},
      {"FP", "FP", GameResult::unplayed(Kind::kUnplayedBothLose), -1, -1},
      {"FV", "FV", GameResult::notEntered(), 0, 0},  // two winners: no result
      {"FV", "24", GameResult::notEntered(), 0, 0},  // a mark and discs: no result
      {"FX", "FP", GameResult::notEntered(), 0, 0},
      {"40", "24", GameResult::played(40, 24), 1, -1},
      {"32", "32", GameResult::played(32, 32), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.black) + "--" + c.white);
    PairingRecord record = game(0, 1, c.black, c.white);
    const GameResult result = decodeGameResult(record);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(result.blackOutcome(), c.blackOutcome);
    EXPECT_EQ(result.whiteOutcome(), c.whiteOutcome);
    // What follows holds only for the marks; 40-24 has discs to add up, and FV against FV is not
    // entered at all.
    if (!result.isUnplayed()) continue;
    EXPECT_TRUE(result.entered());
    EXPECT_TRUE(result.isValid());
    EXPECT_EQ(result.blackDiscs() + result.whiteDiscs(), 0);
    // Same pair, blank discs: the whole-record comparison below then passes only if encoding
    // writes both marks and changes nothing else.
    PairingRecord encoded = game(0, 1);
    encodeGameResult(result, encoded);
    EXPECT_EQ(encoded, record) << "written back as read";
  }
}

class TournamentReading : public ::testing::Test {
 protected:
  // Adds to what the directory already holds and clears nothing, so a test can lay a set and then
  // replace or remove single files.
  void lay(const palvio::testing::TournamentFiles& laid) {
    for (const auto& [name, bytes] : laid) dir.write(name, bytes);
  }
  Tournament read() { return readTournament(files, TeamMode::kIndividual, RoundRobinMode::kSwiss); }
  palvio::testing::TempDir dir;
  // Declared after dir because members are initialised in declaration order and this one needs the
  // directory's path.
  platform::DataDir files{dir.path()};
};

TEST_F(TournamentReading, EveryRoundIsHeldWithItsRecordsAndItsResults) {
  lay(palvio::testing::threeRoundTournament());
  dir.write("Turno.004", palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
  const Tournament tournament = read();
  EXPECT_EQ(tournament.entrantCount, 4);
  ASSERT_EQ(tournament.lastRound, 4);
  ASSERT_EQ(tournament.rounds.size(), 4u);
  for (const RoundOnFile& round : tournament.rounds) {
    EXPECT_EQ(round.recordCount, 2);
    EXPECT_EQ(round.records.size(), 2u);
  }
  EXPECT_EQ(tournament.round(2)->result(1), GameResult::played(20, 44));
  EXPECT_TRUE(tournament.round(3)->resultsConfirmed());
  // A round on file is not yet a confirmed one, hence lastRound 4 beside lastConfirmedRound 3.
  EXPECT_FALSE(tournament.round(4)->resultsConfirmed());
  EXPECT_EQ(tournament.lastConfirmedRound(), 3);
  // Rounds count from 1, which leaves 0 free to mean that none is unreadable.
  EXPECT_EQ(tournament.unreadableRound(), 0);
  EXPECT_EQ(tournament.round(5), nullptr);
  EXPECT_EQ(tournament.round(0), nullptr);
}

TEST_F(TournamentReading, ARoundThatCannotBeReadIsHeldAsUnreadable) {
  lay(palvio::testing::threeRoundTournament());
  std::filesystem::remove(dir.file("Turno.002"));
  // A directory under the round's name makes the name exist while its bytes cannot be read, unlike
  // a round that is simply absent.
  std::filesystem::create_directory(dir.file("Turno.002"));
  const Tournament tournament = read();
  ASSERT_EQ(tournament.rounds.size(), 3u);
  EXPECT_EQ(tournament.unreadableRound(), 2);
  // The vector counts from 0 and round() from 1. The unreadable round keeps its slot, so round 3
  // stays at index 2, while round(2) gives null and callers must check for it.
  EXPECT_FALSE(tournament.rounds[1].readable);
  EXPECT_EQ(tournament.round(2), nullptr);
  EXPECT_NE(tournament.round(3), nullptr);
  EXPECT_EQ(tournament.lastConfirmedRound(), 3);
}

TEST_F(TournamentReading, EachRoundFileIsReadOnce) {
  lay(palvio::testing::threeRoundTournament());
  // Error 0: the calls are counted, none fails.
  for (const char* round : {"Turno.001", "Turno.003"}) {
    SCOPED_TRACE(round);
    palvio::testing::FailOnName opens(round, 0, platform::FileCall::kOpenRead);
    files.setFaultInjector(&opens);
    const Tournament tournament = read();
    // The injector lives for one pass only, and files outlives it, so the pointer is taken back
    // before the injector is destroyed.
    files.setFaultInjector(nullptr);
    EXPECT_EQ(tournament.rounds.size(), 3u);
    EXPECT_EQ(opens.failures(), 1);
  }
}

TEST_F(TournamentReading, EachRoundIsReadByTheFieldItWasPlayedBy) {
  lay(palvio::testing::lateEntryTournament());
  const Tournament tournament = read();
  EXPECT_EQ(tournament.entrantCount, 6);
  // Only the two rounds before the late entry have a stored field; round 3 has no word here and
  // takes the full count of 6.
  EXPECT_EQ(tournament.roundFields, (std::vector<std::int16_t>{4, 4}));
  ASSERT_EQ(tournament.rounds.size(), 3u);
  for (int r : {1, 2}) {
    EXPECT_EQ(tournament.round(r)->entrantCount, 4);
    EXPECT_EQ(tournament.round(r)->records.size(), 2u);
  }
  EXPECT_EQ(tournament.round(2)->result(1), GameResult::played(20, 44));
  EXPECT_EQ(tournament.round(3)->entrantCount, 6);
  EXPECT_EQ(tournament.round(3)->records.size(), 3u);
  // Scores go by entrant and records by pair, so a field of six gives 6 and 3.
  EXPECT_EQ(tournament.round(3)->scores.size(), 6u);
  EXPECT_EQ(tournament.lastConfirmedRound(), 3);
  EXPECT_EQ(roundEntrantCount(tournament, 4), 6) << "a round after the entry: the whole field";
}

// Palvio2.Dat is the late entry's commit point: Palvio6.Dat and Palvio1.Dat already written,
// the late player and the BYE are no entrants until the list names them.
TEST_F(TournamentReading, ALateEntrySavedShortOfItsWithdrawalListLeavesTheFieldBefore) {
  lay(palvio::testing::lateEntryTournament());
  // Round 3 was paired among six, so it goes, leaving the two rounds played by four.
  std::filesystem::remove(dir.file("Turno.003"));
  dir.write("Palvio2.Dat", palvio::testing::withdrawalFile(0, {}));
  const Tournament tournament = read();
  EXPECT_EQ(tournament.entrantCount, 4);
  EXPECT_EQ(tournament.round(2)->records.size(), 2u);
}

TEST_F(TournamentReading, FieldsOfRoundsNotOnFileOrBeyondTheTablesNameNothing) {
  struct Case {
    const char* name;
    std::vector<std::int16_t> stored;
    std::vector<std::int16_t> read;
  };
  const std::vector<Case> cases = {
      {"a round deleted since", {4, 4, 4, 4}, {4, 4, 4}},
      {"odd, too many, none", {3, 8, 0}, {6, 6, 6}},
      {"negative", {-4, 4}, {6, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lay(palvio::testing::lateEntryTournament());
    dir.write("Palvio6.Dat", palvio::testing::wordsFile(c.stored));
    EXPECT_EQ(read().roundFields, c.read);
  }
}

}  // namespace
}  // namespace palvio::core
