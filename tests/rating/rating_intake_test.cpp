/*
 * Runs a tournament report and a ratings database through the intake and checks the rating records
 * that come out. Most tests build an Intake, whose constructor writes the inputs and runs the
 * load, and then read the records from its state. The work mode tests go on with that same state:
 * they give it a work file and load the report again, so that the ratings come from elsewhere.
 * Title trimming and the opening of the files are also tested by themselves.
 */
#include "rating/rating_intake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating/rating_fixture.h"

namespace palvio::rating {
namespace {

using testing::databaseFile;
using testing::databaseLine;
using testing::intakeState;
using testing::kNoChange;
using testing::RatingDir;
using testing::ratingReport;
using testing::ReportBlock;
using testing::rosterName;

const std::string kDate = "01/02/1998";

// One finished run. `state` refers to the member `run.state`, so it shows the result as soon as
// the constructor assigns `run`. The inputs must be written before runIntake is called.
struct Intake {
  RatingDir rig;
  testing::IntakeRun run;
  RatingState& state = run.state;

  Intake(const std::string& report, const std::optional<std::string>& database) {
    rig.writeInputs(report, database);
    run = testing::runIntake(rig);
  }
  const PlayerRecord& record(int i) const { return state.record(i); }
};

const std::string kRossi = rosterName("Rossi Mario", 'A', "FORL");
const std::string kBianchi = rosterName("Bianchi Luca", 'B');
const std::string kVerdi = rosterName("Verdi Anna");
const std::string kSolo = rosterName("Neri Paolo", 'S');

// Verdi has no line here, so an opponent rating of 0 below means a name that was not found. The
// numbers are rating, then games: Rossi starts with 1050 and 40.
const std::string kDatabase = databaseFile(
    "Torneo Precedente", {databaseLine("Rossi Mario", 'A', "FORL", 1050, 40, kNoChange, kDate),
                          databaseLine("Bianchi Luca", 'B', "", 820, 25, kNoChange, kDate),
                          databaseLine("Neri Paolo", 'S', "", 1500, 90, kNoChange, kDate)});

TEST(LoadRatingReport, OneBlockWithThreeGames) {
  Intake intake(ratingReport("Torneo", {{kRossi, {{kBianchi, 12}, {kVerdi, -24}, {kBianchi, 0}}}}),
                kDatabase);
  ASSERT_EQ(intake.state.ratingCount, 1);
  const PlayerRecord& rossi = intake.record(0);
  EXPECT_EQ(recordName(rossi), kRossi.substr(0, 28));
  EXPECT_EQ(rossi.games, 40);
  EXPECT_EQ(rossi.rating, 1050);
  EXPECT_EQ(rossi.category, kBandBelow1200);
  ASSERT_EQ(rossi.gameCount, 3);
  const int diffs[] = {12, -24, 0};
  const int ratings[] = {820, 0, 820};
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(rossi.opponent(j).discDiff, diffs[j]);
    EXPECT_EQ(rossi.opponent(j).opponentRating, ratings[j]);
  }
  const ReportBlocks& blocks = *intake.state.reportBlocks;
  // A game holds its opponent as an index, which opponentKey turns back into text. The key has 22
  // characters, fewer than the 28 of a record's name.
  EXPECT_EQ(blocks.opponentKey(blocks.games[1].opponent), kVerdi.substr(0, 22));
  EXPECT_EQ(intake.state.ratingTitle, "Torneo");
  EXPECT_EQ(intake.run.loaded, std::vector<int>{1});
}

// Rossi's three games shrink to two and the later one moves up: the -2 against Verdi, third in the
// report, is expected at index 1.
TEST(LoadRatingReport, GamesAgainstLetterSAreLeftOut) {
  Intake intake(ratingReport("Torneo", {{kRossi, {{kBianchi, 12}, {kSolo, 30}, {kVerdi, -2}}},
                                        {kSolo, {{kRossi, -30}}}}),
                kDatabase);
  ASSERT_EQ(intake.state.ratingCount, 2);
  ASSERT_EQ(intake.record(0).gameCount, 2);
  EXPECT_EQ(intake.record(0).opponents[1].discDiff, -2);
  // The S player's own games count.
  EXPECT_EQ(intake.record(1).gameCount, 1);
}

TEST(LoadRatingReport, NoGamesAndNotInTheDatabase) {
  Intake intake(ratingReport("Torneo", {{kVerdi, {}}, {kRossi, {{kVerdi, 4}}}}), std::nullopt);
  ASSERT_EQ(intake.state.ratingCount, 2);
  EXPECT_EQ(intake.record(0).gameCount, 0);
  EXPECT_EQ(intake.record(0).category, kNewcomer);
  EXPECT_EQ(intake.record(1).category, kNewcomer);
  EXPECT_EQ(intake.record(1).opponents[0].opponentRating, 0);
}

// Game j has the difference j + 1, so index 49 tells whether a fiftieth game was stored: 50 if so,
// 0 for the block of 49. Verdi's -5 at index 0 shows that the surplus lines of a longer block do
// not run into the next record.
TEST(LoadRatingReport, AtMostFiftyGamesARecord) {
  for (int games : {49, 50, 51, 53}) {
    ReportBlock big{kRossi, {}};
    for (int j = 0; j < games; ++j) big.games.push_back({kBianchi, j + 1});
    Intake intake(ratingReport("Torneo", {big, {kVerdi, {{kRossi, -5}}}}), kDatabase);
    ASSERT_EQ(intake.state.ratingCount, 2) << games;
    EXPECT_EQ(intake.record(0).gameCount, std::min(games, 50)) << games;
    EXPECT_EQ(intake.record(0).opponents[49].discDiff, games >= 50 ? 50 : 0) << games;
    // The block after a cut one is read whole.
    EXPECT_EQ(recordName(intake.record(1)), kVerdi.substr(0, 28)) << games;
    ASSERT_EQ(intake.record(1).gameCount, 1) << games;
    EXPECT_EQ(intake.record(1).opponents[0].discDiff, -5) << games;
  }
}

// Numbering starts at 0, so the 300th record is Giocatore 299, whose game has the difference 299 %
// 7 = 5.
TEST(LoadRatingReport, AtMostThreeHundredRecords) {
  std::vector<ReportBlock> blocks;
  for (int i = 0; i < 305; ++i)
    blocks.push_back({rosterName("Giocatore " + std::to_string(i)), {{kRossi, i % 7}}});
  Intake intake(ratingReport("Torneo", blocks), kDatabase);
  ASSERT_EQ(intake.state.ratingCount, 300);
  EXPECT_EQ(recordName(intake.record(299)), rosterName("Giocatore 299").substr(0, 28));
  EXPECT_EQ(intake.record(299).opponents[0].discDiff, 299 % 7);
}

TEST(LoadRatingReport, WorkModeTakesTheWorkFileRatings) {
  Intake intake(ratingReport("Torneo", {{kRossi, {{kBianchi, 12}}}, {kBianchi, {{kRossi, -12}}}}),
                kDatabase);
  // A line is the 28-character name, the rating in six columns and the games in four. Both ratings
  // differ from the database's 1050 and 820, so a value from the wrong source would show.
  setWorkFile(intake.state,
              kRossi.substr(0, 28) + "  1111  40\r\n" + kBianchi.substr(0, 28) + "   777  25\r\n");
  loadRatingReport(intake.state, LookupMode::kWork);
  EXPECT_EQ(intake.record(0).rating, 1111);
  EXPECT_EQ(intake.record(0).opponents[0].opponentRating, 777);
  EXPECT_EQ(intake.record(1).opponents[0].opponentRating, 1111);
}

// The games name an opponent as the report spells it: another case is the same player, in the
// database and in the work file alike.
TEST(LoadRatingReport, AnOpponentSpelledInAnotherCaseIsTheSamePlayer) {
  const std::string shouted = rosterName("BIANCHI LUCA", 'B');
  const std::string whispered = rosterName("bianchi luca", 'B');
  Intake intake(ratingReport("Torneo", {{kRossi, {{kBianchi, 12}, {shouted, -3}, {whispered, 0}}},
                                        {kBianchi, {{kRossi, -12}}}}),
                kDatabase);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(intake.record(0).opponent(j).opponentRating, 820) << j;
  setWorkFile(intake.state,
              kRossi.substr(0, 28) + "  1111  40\r\n" + kBianchi.substr(0, 28) + "   777  25\r\n");
  loadRatingReport(intake.state, LookupMode::kWork);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(intake.record(0).opponent(j).opponentRating, 777) << j;
  writeWorkFile(intake.state);
  loadRatingReport(intake.state, LookupMode::kWork);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(intake.record(0).opponent(j).opponentRating, 777) << j;
}

// Trimming works back from the end through blanks, high bytes and control bytes: "Citt\x85 \x85"
// loses three bytes. Leading blanks stay, and three spaces still leave one.
TEST(TrimRatingTitle, DropsTrailingBlanksAndHighBytes) {
  struct Case {
    std::string line;
    std::string title;
  };
  const Case cases[] = {
      {"Torneo di Forl\x8D", "Torneo di Forl"},  // ì
      {"  Campionato  \x85 \x01", "  Campionato"},
      {"Citt\x85 \x85", "Citt"},
      {"   ", " "},
      {"", ""},
      {"\x90", "\x90"},  // the first character always stays
      {"X\xFF\xFE", "X"},
  };
  for (const Case& c : cases) EXPECT_EQ(trimRatingTitle(c.line), c.title) << c.line;
}

// Case and whatever trimming removes make no difference to the match. Blank titles on both sides
// are no match, or one untitled tournament would block the next. A refused report leaves no
// records.
TEST(LoadRatingReport, RefusesATournamentComputedBefore) {
  struct Case {
    std::string title;
    std::string header;
    bool refused;
  };
  const Case cases[] = {
      {"Torneo di Forl\x8D", "Ultimo Torneo : Torneo di Forl", true},
      {"TORNEO DI FORL\x8D", "Ultimo Torneo : torneo di forl   ", true},
      {"Torneo di Forl\x8D", "Ultimo Torneo : Torneo di Cesena", false},
      {"      ", "Ultimo Torneo :  ", false},
  };
  for (const Case& c : cases) {
    Intake intake(ratingReport(c.title, {{kRossi, {{kBianchi, 12}}}}),
                  c.header + "\r\n\r\n" +
                      databaseLine("Rossi Mario", 'A', "", 1000, 30, kNoChange, kDate) + "\r\n");
    const bool refused = intake.run.end == IntakeEnd::kAlreadyComputed;
    EXPECT_EQ(refused, c.refused) << c.title;
    EXPECT_EQ(intake.state.ratingCount, c.refused ? 0 : 1) << c.title;
  }
}

// A missing report is reported as such, but a missing database is not an error: the result is
// kRead and the database pointer stays null.
TEST(OpenRatingFiles, MissingAndUnreadableFiles) {
  RatingDir rig;
  RatingState state;
  EXPECT_EQ(session::openRatingFiles(state, rig.files), session::RatingFiles::kReportMissing);

  rig.dir.write("rating.txt", ratingReport("Torneo", {}));
  EXPECT_EQ(session::openRatingFiles(state, rig.files), session::RatingFiles::kRead);
  EXPECT_EQ(state.database, nullptr);
}

}  // namespace
}  // namespace palvio::rating
