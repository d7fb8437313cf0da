// The two reports through the real binary, after the changes to the rounds that used to leave
// them behind: a correction of an earlier round with the later rounds kept, an earlier round
// paired again, and the terminal closed between a round's confirmation and its reports. Each
// time Rating.TXT and Risult.TXT end as confirming the last confirmed round wrote them, taken
// from the same tournament played forward; the rating run and the export take them or, while
// they are behind the rounds, refuse and write nothing.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/batch_runs.h"
#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

class ReportsFollowRoundsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  Files reports() const {
    return {{"Rating.TXT", dir_.read("Rating.TXT")}, {"Risult.TXT", dir_.read("Risult.TXT")}};
  }

  palvio::testing::TempDir dir_;
  palvio::testing::TempDir scratch_;
};

const std::vector<std::string> kFour = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};
const std::string kRoundRobin = "I";

// The scores typed for each round: every game differs, so that a round counted twice or
// left out changes both reports.
const std::vector<std::string> kScores = {"40243232", "24403331", "54104420", "30343826",
                                          "36284618"};

// Rounds `from` to `to` paired and played, each left at its standings with ESC.
void play(Journey& director, int from, int to) {
  for (int round = from; round <= to; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(director.pair(round));
    ASSERT_NO_FATAL_FAILURE(
        director.enterResults(round, kScores[static_cast<std::size_t>(round - 1)]));
  }
}

// A new tournament of four, opened at round 0 and registered.
void registerFour(Journey& director) {
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Torneo di Prova", kFour));
}

ProcessResult ratingRun(const std::string& directory) {
  return runPalvioOnPipe(directory, {"CalcRat"}, " 01021999");
}

// Five rounds of a round robin; back to round 2, its results confirmed again as they stand,
// and the program left keeping rounds 3 to 5. The reports still cover five rounds, the next
// start is at round 5 with nothing to rebuild, and the rating run takes the tournament.
TEST_F(ReportsFollowRoundsEndToEnd, ACorrectionOfAnEarlierRoundKeepsTheReportsOfTheLastRound) {
  Files afterRound5;
  {
    Journey director(dir_.path(), {kRoundRobin});
    ASSERT_NO_FATAL_FAILURE(registerFour(director));
    ASSERT_NO_FATAL_FAILURE(play(director, 1, 5));
    afterRound5 = filesIn(dir_);
    ASSERT_NO_FATAL_FAILURE(director.stepBack(4));
    ASSERT_NO_FATAL_FAILURE(director.stepBack(3));
    ASSERT_NO_FATAL_FAILURE(director.stepBack(2));
    director.choose(Journey::kResults);
    ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
    director.session().sendKeys({"Escape"});
    ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));
    ASSERT_NO_FATAL_FAILURE(director.leave("N"));
  }
  EXPECT_EQ(filesIn(dir_), afterRound5) << "round 2 stored as it was, the reports of round 5";

  {
    Journey restarted(sameDirectoryAgain(dir_, scratch_), {});
    ASSERT_NO_FATAL_FAILURE(restarted.open(5));
    EXPECT_FALSE(restarted.shows("ricostruiti")) << restarted.screen();
    ASSERT_NO_FATAL_FAILURE(restarted.leave());
  }
  EXPECT_EQ(filesIn(dir_), afterRound5);

  const ProcessResult rated = ratingRun(dir_.path());
  EXPECT_EQ(rated.exitStatus, 0) << rated.output;
  EXPECT_NE(rated.output.find("Calcolo Rating Completato!"), std::string::npos) << rated.output;
}

// Three Swiss rounds; back to round 2 and round 3 paired again: the games of the round 3 just
// deleted leave both reports, which are again those of round 2's confirmation.
TEST_F(ReportsFollowRoundsEndToEnd, PairingAnEarlierRoundAgainTakesTheDeletedRoundOutOfTheReports) {
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(registerFour(director));
  ASSERT_NO_FATAL_FAILURE(play(director, 1, 2));
  const Files afterRound2 = reports();
  ASSERT_NO_FATAL_FAILURE(play(director, 3, 3));
  ASSERT_NE(reports(), afterRound2);
  ASSERT_NO_FATAL_FAILURE(director.stepBack(2));

  director.choose(Journey::kPairing);
  ASSERT_TRUE(director.session().waitFor("i turni successivi ? (S/N)")) << director.screen();
  director.session().sendText("S");
  ASSERT_TRUE(director.session().waitFor("Versus")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(3));
  EXPECT_EQ(reports(), afterRound2);
  ASSERT_NO_FATAL_FAILURE(director.leave());
  EXPECT_EQ(reports(), afterRound2);
}

// Round 4 confirmed and the terminal closed while its standings show, before the reports are
// rewritten. Until Palvio is opened again the rating run and the export refuse the reports
// and write nothing; the next start rebuilds them with a notice, and they are then what the
// same round confirmed in a twin directory wrote.
TEST_F(ReportsFollowRoundsEndToEnd, ReportsLeftBehindByAClosedTerminalAreRebuiltAtTheNextStart) {
  palvio::testing::TempDir twin;
  {
    Journey director(dir_.path(), {kRoundRobin});
    ASSERT_NO_FATAL_FAILURE(registerFour(director));
    ASSERT_NO_FATAL_FAILURE(play(director, 1, 3));
    ASSERT_NO_FATAL_FAILURE(director.pair(4));
    for (const auto& [name, bytes] : filesIn(dir_)) twin.write(name, bytes);

    director.choose(Journey::kResults);
    ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
    director.session().sendText(kScores[3]);
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
    const int palvio = childOf(std::stoi(director.session().query("#{pane_pid}")));
    ASSERT_GT(palvio, 0);
    ASSERT_EQ(kill(palvio, SIGHUP), 0);
    ASSERT_TRUE(director.session().waitFor("exited ")) << director.screen();
  }
  {
    Journey confirmed(twin.path(), {});
    ASSERT_NO_FATAL_FAILURE(confirmed.open(4));
    ASSERT_NO_FATAL_FAILURE(confirmed.enterResults(4, kScores[3]));
    ASSERT_NO_FATAL_FAILURE(confirmed.leave());
  }
  const Files confirmedRound4 = filesIn(twin);
  ASSERT_EQ(dir_.read("Turno.004"), confirmedRound4.at("Turno.004"));
  ASSERT_NE(dir_.read("Risult.TXT"), confirmedRound4.at("Risult.TXT")) << "the reports of round 3";

  const Files behind = filesIn(dir_);
  for (const ProcessResult& refused :
       {ratingRun(dir_.path()), runPalvioOnPipe(dir_.path(), {"IntRat"}, " ")}) {
    EXPECT_EQ(refused.exitStatus, 1) << refused.output;
    EXPECT_NE(refused.output.find("non corrispondono ai turni del torneo!!!"), std::string::npos)
        << refused.output;
    EXPECT_EQ(filesIn(dir_), behind) << "a batch run wrote in the tournament's directory";
  }

  Journey restarted(sameDirectoryAgain(dir_, scratch_), {});
  ASSERT_TRUE(restarted.session().waitFor("Batti un tasto")) << restarted.screen();
  restarted.session().sendKeys({"Enter"});
  ASSERT_TRUE(restarted.session().waitFor("ricostruiti dai turni !!")) << restarted.screen();
  EXPECT_TRUE(restarted.shows("Risult.TXT e Rating.TXT")) << restarted.screen();
  EXPECT_EQ(filesIn(dir_), confirmedRound4);
  restarted.session().sendKeys({"Enter"});
  ASSERT_NO_FATAL_FAILURE(restarted.expectMenuAt(4));
  EXPECT_FALSE(restarted.shows("ricostruiti")) << restarted.screen();
  ASSERT_NO_FATAL_FAILURE(restarted.leave());
  EXPECT_EQ(filesIn(dir_), confirmedRound4);
}

// Three Swiss rounds of six, then Turno.002 turned into a folder while the program runs. Round
// 4 is paired from the rounds read at the start, not from what the disk now holds: its file,
// the cycle table and both reports are those of the same tournament paired with every file in
// place, and no pairing of round 2 comes back.
TEST_F(ReportsFollowRoundsEndToEnd, ARoundFileGoneAfterTheStartLeavesThePairingAsItWas) {
  const std::vector<std::string> six = {"Rossi Mario", "Bianchi Luca", "Verdi Anna",
                                        "Neri Paolo",  "Gialli Rosa",  "Blu Carlo"};
  const std::vector<std::string> scores = {"402432323331", "244033315410", "541044203034"};
  palvio::testing::TempDir twin;
  {
    Journey director(dir_.path(), {});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Torneo di Prova", six));
    for (int round = 1; round <= 3; ++round) {
      ASSERT_NO_FATAL_FAILURE(director.pair(round));
      ASSERT_NO_FATAL_FAILURE(
          director.enterResults(round, scores[static_cast<std::size_t>(round - 1)]));
    }
    ASSERT_NO_FATAL_FAILURE(director.leave());
  }
  for (const auto& [name, bytes] : filesIn(dir_)) twin.write(name, bytes);
  {
    Journey intact(twin.path(), {});
    ASSERT_NO_FATAL_FAILURE(intact.open(3));
    ASSERT_NO_FATAL_FAILURE(intact.pair(4));
    ASSERT_NO_FATAL_FAILURE(intact.leave());
  }
  Journey director(sameDirectoryAgain(dir_, scratch_), {});
  ASSERT_NO_FATAL_FAILURE(director.open(3));
  std::filesystem::remove(dir_.file("Turno.002"));
  std::filesystem::create_directory(dir_.file("Turno.002"));
  ASSERT_NO_FATAL_FAILURE(director.pair(4));
  ASSERT_NO_FATAL_FAILURE(director.leave());
  const Files paired = filesIn(twin);
  for (const char* name : {"Turno.004", "Palvio3.Dat", "Rating.TXT", "Risult.TXT"})
    EXPECT_EQ(dir_.read(name), paired.at(name)) << name;
}

}  // namespace
}  // namespace palvio::e2e
