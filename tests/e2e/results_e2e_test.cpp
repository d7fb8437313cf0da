// Whole tournaments through the real binary: registration, pairing, result entry with its
// standings screen and reports, withdrawals, corrections, restarts and leaving with the later
// rounds dropped or kept. The files each journey leaves are checked against values worked out
// by hand from the scores typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

using palvio::testing::Game;

// Each test gets a new fixture object, so both directories start out new and no round or roster
// file passes from one test to the next. A test types a journey through the real program, then
// compares the files left in the directory with expected bytes built from roster indices and
// scores.
class ResultsEndToEnd : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a machine without tmux reports
  // these tests as skipped, not failed.
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // Holds the roster, round files and reports of one tournament; the last test makes its own
  // directories instead, because it needs a new one for each answer.
  palvio::testing::TempDir dir_;
  // Printer output goes to a directory of its own, apart from the tournament's files.
  palvio::testing::TempDir printerDir_;
};

const std::vector<std::string> kSeven = {"Rossi Mario",
                                         "Bianchi Luca",
                                         "Verdi Anna",
                                         "Neri Paolo",
                                         "Gialli Rosa",
                                         "Blu Marco",
                                         "Viola Sara Maria Lucrezia"};
const std::string kBye = "**-B-Y-E-**";
// The seventh name is typed longer than the 22 characters a player's name holds.
const std::string kViolaHeld = "Viola Sara Maria Lucre";

// Seven players and the bye over four Swiss rounds. Round 1 pairs the roster in order; the
// later rounds follow from the ranking, the rematch rule and the colour rule. Bianchi Luca
// withdraws after round 2, and round 3 is entered again to correct one score.
TEST_F(ResultsEndToEnd, SwissTournamentOfSevenWithAWithdrawalAndACorrectedRound) {
  Journey director(dir_.path(), {}, "file:" + printerDir_.file("stampa.txt"));
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Open di Prova", kSeven));

  // Round 1: every black wins 40-24, Viola against the bye included. The printer is ready, so
  // the round is offered for printing.
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "4024402440244024", "S"));
  EXPECT_EQ(
      dir_.read("Turno.001"),
      scoredRound(0, 0,
                  {{0, 1, "40", "24"}, {2, 3, "40", "24"}, {4, 5, "40", "24"}, {6, 7, "40", "24"}},
                  {{2, 16, 0},
                   {0, -16, 2},
                   {2, 16, 0},
                   {0, -16, 2},
                   {2, 16, 0},
                   {0, -16, 2},
                   {2, 16, 0},
                   {0, 0, 2}}));
  EXPECT_EQ(printerDir_.read("stampa.txt"),
            "\r\n  *********************** TURNO  1 ***********************\r\n\r\n"
            "  Rossi Mario              40--24  Bianchi Luca           \r\n"
            "  Verdi Anna               40--24  Neri Paolo             \r\n"
            "  Gialli Rosa              40--24  Blu Marco              \r\n"
            "  Viola Sara Maria Lucre   40--24  **-B-Y-E-**            \r\n");
  EXPECT_NE(director.standings[4].find("  1\xC2\xB0  Rossi Mario"), std::string::npos)
      << director.standings[4];

  // Round 2, from the ranking Rossi, Verdi, Gialli, Viola, Bianchi, Neri, Blu.
  ASSERT_NO_FATAL_FAILURE(director.pair(2));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "4024323224404024", "N"));
  EXPECT_EQ(
      dir_.read("Turno.002"),
      scoredRound(0, 0,
                  {{0, 2, "40", "24"}, {4, 6, "32", "32"}, {1, 3, "24", "40"}, {5, 7, "40", "24"}},
                  {{2, 16, 0},
                   {0, -16, 2},
                   {0, -16, 2},
                   {2, 16, 0},
                   {1, 0, 1},
                   {2, 16, 0},
                   {1, 0, 1},
                   {0, 0, 2}}));

  // Bianchi Luca, the second entrant, leaves from round 3 on.
  director.choose(Journey::kWithdrawal);
  ASSERT_TRUE(director.session().waitFor(" Selezione Ritirato ")) << director.screen();
  director.session().sendKeys({"Down"});
  ASSERT_TRUE(waitUntil([&] { return director.session().captureCells()[6][11].background == 2; }))
      << director.screen();
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor("esatto ? (S/N)")) << director.screen();
  director.session().sendText("S");
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));
  std::string withdrawals;
  for (int word : {2, 0, 7, 0, 1, 3}) palvio::testing::appendWord(withdrawals, word);
  EXPECT_EQ(dir_.read("Palvio2.Dat"), withdrawals);

  // Round 3: the withdrawn player meets the bye in the last slot. Neri and Blu first draw,
  // then the round is entered again: Neri won 40-24.
  ASSERT_NO_FATAL_FAILURE(director.pair(3));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(3, "4024244032320000", "N"));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(3, "402424404024", "N"));
  EXPECT_EQ(
      dir_.read("Turno.003"),
      scoredRound(0, 0,
                  {{0, 4, "40", "24"}, {6, 2, "24", "40"}, {3, 5, "40", "24"}, {1, 7, "00", "00"}},
                  {{2, 16, 0},
                   {0, 0, 0},
                   {2, 16, 0},
                   {2, 16, 0},
                   {0, -16, 2},
                   {0, -16, 2},
                   {0, -16, 2},
                   {0, 0, 0}}))
      << "the corrected scores and a single score block";

  // Round 4, from the ranking Rossi, Verdi, Neri, Gialli, Viola, Blu.
  ASSERT_NO_FATAL_FAILURE(director.pair(4));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(4, "2440402432320000", "N"));
  EXPECT_EQ(
      dir_.read("Turno.004"),
      scoredRound(0, 0,
                  {{3, 0, "24", "40"}, {2, 4, "40", "24"}, {5, 6, "32", "32"}, {1, 7, "00", "00"}},
                  {{2, 16, 0},
                   {0, 0, 0},
                   {2, 16, 0},
                   {0, -16, 2},
                   {0, -16, 2},
                   {1, 0, 1},
                   {1, 0, 1},
                   {0, 0, 0}}));
  // The withdrawn player and the bye close the list on the standings screen.
  EXPECT_NE(director.standings[10].find("  7\xC2\xB0  Bianchi Luca"), std::string::npos)
      << director.standings[10];
  EXPECT_NE(director.standings[11].find("  8\xC2\xB0  **-B-Y-E-**"), std::string::npos)
      << director.standings[11];
  ASSERT_NO_FATAL_FAILURE(director.leave());

  const std::string results = dir_.read("Risult.TXT");
  const std::string opening = paddedName("Open di Prova", 69) +
                              "\r\n\r\nNumero Partecipanti : 7\r\n\r\n"
                              "\r\n*********************** TURNO  1 ";
  EXPECT_EQ(results.substr(0, opening.size()), opening);
  EXPECT_EQ(standingsSection(results),
            "**************************** Classifica finale *****************************\r\n"
            " Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n" +
                std::string(76, '-') + "\r\n" + swissLine(1, "Rossi Mario", 8, 13, 0, 64) +
                swissLine(2, "Verdi Anna", 6, 16, 3, 32) + swissLine(3, "Neri Paolo", 4, 17, 0, 0) +
                swissLine(4, kViolaHeld, 4, 12, 0, 0) + swissLine(5, "Gialli Rosa", 3, 18, 3, -16) +
                swissLine(6, "Blu Marco", 3, 11, 0, -16) +
                swissLine(7, "Bianchi Luca", 0, 12, 0, -32) + swissLine(8, kBye, 0, 7, 0, 0));

  // The withdrawn player's games stop at round 2; the bye's games are nobody's.
  const std::string separator(43, '-');
  const std::string rating = dir_.read("Rating.TXT");
  EXPECT_NE(rating.find(separator + "\r\n" + paddedName("Bianchi Luca", 30) + "\r\n" + separator +
                        "\r\n   " + paddedName("Rossi Mario", 29) + " : -16\r\n   " +
                        paddedName("Neri Paolo", 29) + " : -16\r\n" + separator + "\r\n\r\n\r\n"),
            std::string::npos)
      << rating;
  EXPECT_NE(
      rating.find(paddedName(kViolaHeld, 30) + "\r\n" + separator + "\r\n   " +
                  paddedName("Gialli Rosa", 29) + " : +0\r\n   " + paddedName("Verdi Anna", 29) +
                  " : -16\r\n   " + paddedName("Blu Marco", 29) + " : +0\r\n" + separator + "\r\n"),
      std::string::npos)
      << rating;
  EXPECT_EQ(rating.find("**-B-Y-E-**"), std::string::npos);
}

const std::vector<std::string> kFour = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};

// Four players, two legs of the Berger table for four; the program is left after round 4, the
// first of leg 2, and started again: rounds 5 and 6 keep the second leg's reversed colours.
TEST_F(ResultsEndToEnd, RoundRobinOfFourOverTwoLegsWithARestartInTheSecond) {
  // Leg 2 repeats leg 1 with colours swapped: round 1 has 0 against 3 and 1 against 2, round 4 has
  // 3 against 0 and 2 against 1. The same table supplies the keys to type and the games expected
  // in the files, so the two cannot drift apart.
  const std::vector<std::vector<Game>> rounds = {
      {{0, 3, "40", "24"}, {1, 2, "32", "32"}}, {{3, 2, "24", "40"}, {0, 1, "40", "24"}},
      {{1, 3, "40", "24"}, {2, 0, "32", "32"}}, {{3, 0, "24", "40"}, {2, 1, "40", "24"}},
      {{2, 3, "40", "24"}, {1, 0, "24", "40"}}, {{3, 1, "24", "40"}, {0, 2, "32", "32"}}};
  auto keysOf = [](const std::vector<Game>& games) {
    std::string keys;
    for (const Game& game : games) keys += game.blackDiscs + game.whiteDiscs;
    return keys;
  };
  {
    // The inner block ends this journey's lifetime before another one opens the same directory.
    Journey director(dir_.path(), {"I"});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Girone all'italiana", kFour));
    for (int round = 1; round <= 4; ++round) {
      SCOPED_TRACE(round);
      ASSERT_NO_FATAL_FAILURE(director.pair(round));
      ASSERT_NO_FATAL_FAILURE(
          director.enterResults(round, keysOf(rounds[static_cast<std::size_t>(round - 1)])));
    }
    ASSERT_NO_FATAL_FAILURE(director.leave());
  }
  std::string cycles;
  // Fifty words: the number of legs, 2, then the first round of each leg, 1 and 4, and zeros for
  // the rest.
  for (int word = 0; word < 50; ++word)
    palvio::testing::appendWord(cycles, word == 0 ? 2 : word == 1 ? 1 : word == 2 ? 4 : 0);
  EXPECT_EQ(dir_.read("Palvio3.Dat"), cycles) << "leg 2 begins with round 4";
  EXPECT_EQ(dir_.read("Turno.004"),
            scoredRound(0, 2, rounds[3], {{2, 16, 0}, {0, -16, 2}, {2, 16, 0}, {0, -16, 2}}));

  // The restart is not given the "I" of the first run, so the round robin and its current leg have
  // to come from the files in the directory.
  Journey restarted(sameDirectoryAgain(dir_, printerDir_), {});
  ASSERT_NO_FATAL_FAILURE(restarted.open(4));
  for (int round = 5; round <= 6; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(restarted.pair(round));
    ASSERT_NO_FATAL_FAILURE(
        restarted.enterResults(round, keysOf(rounds[static_cast<std::size_t>(round - 1)])));
  }
  ASSERT_NO_FATAL_FAILURE(restarted.leave());
  EXPECT_EQ(dir_.read("Turno.005"),
            scoredRound(0, 2, rounds[4], {{2, 16, 0}, {0, -16, 2}, {2, 16, 0}, {0, -16, 2}}));
  EXPECT_EQ(dir_.read("Turno.006"),
            scoredRound(0, 2, rounds[5], {{1, 0, 1}, {2, 16, 0}, {1, 0, 1}, {0, -16, 2}}));
  // SBorn adds the final points of each beaten opponent and half those of each drawn one, rounded
  // down game by game. Rossi beat Neri (0) and Bianchi (5) twice each, which gives 10, and drew
  // twice with Verdi (9), which gives 4 + 4: 18 in all, not 19.
  EXPECT_EQ(standingsSection(dir_.read("Risult.TXT")),
            "**************************** Classifica finale *****************************\r\n"
            " Pos   Nome Giocatore                Punti  SBorn  Buholz  Sc.Buholz Pedine\r\n" +
                std::string(76, '-') + "\r\n" +
                roundRobinLine(1, "Rossi Mario", 10, 18, 28, 0, 64) +
                roundRobinLine(2, "Verdi Anna", 9, 17, 30, 0, 48) +
                roundRobinLine(3, "Bianchi Luca", 5, 4, 38, 0, -16) +
                roundRobinLine(4, "Neri Paolo", 0, 0, 43, 5, -96));
}

// Four teams over three Swiss rounds. Every board is typed; the match results, the team
// standings and the reports follow from the boards, board 2 with the second team's player
// first.
TEST_F(ResultsEndToEnd, TeamTournamentOfFourTeamsOverThreeRounds) {
  // Each team takes four roster places, its own name and then three players, so team t starts at
  // 4t. Borgo's players are 5 to 7 and Duomo Terzo is 15.
  std::vector<std::string> names;
  for (const char* team : {"Aurora", "Borgo", "Castello", "Duomo"})
    for (const char* slot : {"", " Primo", " Secondo", " Terzo"})
      names.push_back(std::string(slot[0] == '\0' ? "Squadra " : "") + team + slot);
  Journey director(dir_.path(), {"S"});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Campionato a squadre", names));

  // Round 1: Aurora-Borgo won by Aurora 2 boards to 1 (+28); Castello-Duomo drawn.
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  // Only boards are typed, six groups of four digits. The second group, 3430, has Borgo's player
  // first, so Aurora loses that board by 4 and wins the match with 16 - 4 + 16 = 28.
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "402434304024402440243232"));
  // Match rows use team numbers 0 to 3 and carry dots for scores, while board rows use roster
  // indices. The triples are one per team: Castello and Duomo win a board each by 16 and draw the
  // third, hence {1, 0, 1}.
  EXPECT_EQ(dir_.read("Turno.001"), scoredRound(1, 0,
                                                {{0, 1, "..", ".."},
                                                 {2, 3, "..", ".."},
                                                 {1, 5, "40", "24"},
                                                 {6, 2, "34", "30"},
                                                 {3, 7, "40", "24"},
                                                 {9, 13, "40", "24"},
                                                 {14, 10, "40", "24"},
                                                 {11, 15, "32", "32"}},
                                                {{2, 28, 0}, {0, -28, 2}, {1, 0, 1}, {1, 0, 1}}));

  // Round 2, ranking Aurora, Castello, Duomo, Borgo: Castello beats Aurora, Duomo Borgo.
  ASSERT_NO_FATAL_FAILURE(director.pair(2));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "244040243232402424403034"));
  EXPECT_EQ(dir_.read("Turno.002"),
            scoredRound(1, 0,
                        {{0, 2, "..", ".."},
                         {3, 1, "..", ".."},
                         {1, 9, "24", "40"},
                         {10, 2, "40", "24"},
                         {3, 11, "32", "32"},
                         {13, 5, "40", "24"},
                         {6, 14, "24", "40"},
                         {15, 7, "30", "34"}},
                        {{0, -32, 2}, {0, -28, 2}, {2, 32, 0}, {2, 28, 0}}));

  // Round 3, ranking Castello, Duomo, Aurora, Borgo: Borgo has had more whites than Castello.
  ASSERT_NO_FATAL_FAILURE(director.pair(3));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(3, "323232323232244040244024"));
  EXPECT_EQ(dir_.read("Turno.003"), scoredRound(1, 0,
                                                {{1, 2, "..", ".."},
                                                 {3, 0, "..", ".."},
                                                 {5, 9, "32", "32"},
                                                 {10, 6, "32", "32"},
                                                 {7, 11, "32", "32"},
                                                 {13, 1, "24", "40"},
                                                 {2, 14, "40", "24"},
                                                 {15, 3, "40", "24"}},
                                                {{2, 16, 0}, {1, 0, 1}, {1, 0, 1}, {0, -16, 2}}));
  EXPECT_NE(director.standings[4].find("  1\xC2\xB0  Squadra Castello"), std::string::npos)
      << director.standings[4];
  ASSERT_NO_FATAL_FAILURE(director.leave());

  const std::string results = dir_.read("Risult.TXT");
  // Players are counted here, three for each of the four teams, not the sixteen roster lines.
  EXPECT_NE(results.find("Numero Partecipanti : 12\r\n"), std::string::npos);
  EXPECT_NE(results.find("\r\n" + paddedName("Duomo Primo", 23) + "  24--40  " +
                         paddedName("Aurora Primo", 23) + "\r\n"),
            std::string::npos)
      << "board games only, as typed";
  // The search stops at the standings heading because the team names do appear below it.
  EXPECT_EQ(results.substr(0, results.find("* Classifica")).find("Squadra"), std::string::npos)
      << "no team match lines";
  // Castello and Aurora are level on points (4), Buholz (7) and discarded value (1); discs decide,
  // 32 against 28 - 32 + 16 = 12.
  EXPECT_EQ(standingsSection(results),
            "**************************** Classifica finale *****************************\r\n"
            " Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n" +
                std::string(76, '-') + "\r\n" + swissLine(1, "Squadra Castello", 4, 7, 1, 32) +
                swissLine(2, "Squadra Aurora", 4, 7, 1, 12) +
                swissLine(3, "Squadra Duomo", 3, 8, 1, 12) +
                swissLine(4, "Squadra Borgo", 1, 8, 3, -56));
  // Twelve players' blocks, board 1 players first.
  const std::string rating = dir_.read("Rating.TXT");
  EXPECT_LT(rating.find("Aurora Primo    "), rating.find("Duomo Primo    "));
  EXPECT_LT(rating.find("Duomo Primo    "), rating.find("Aurora Secondo    "));
  EXPECT_EQ(rating.find("Squadra"), std::string::npos);
}

// Four rounds played, prepared as the program stores them; the director steps back to round
// 2 and leaves. "S" rewrites both reports for rounds 1 and 2 and deletes Turno.003 and
// Turno.004; "N" keeps every file and the next start is at round 4 again.
TEST_F(ResultsEndToEnd, LeavingFromAnEarlierRoundDropsTheLaterRoundsOnlyWhenAsked) {
  // The triples must agree with the scores, since these files are the only source for the
  // standings checked below. In round 2, for instance, 20-44 gives Neri -24 and Bianchi +24.
  const std::vector<std::string> roundFiles = {
      scoredRound(0, 0, {{0, 1, "40", "24"}, {2, 3, "32", "32"}},
                  {{2, 16, 0}, {0, -16, 2}, {1, 0, 1}, {1, 0, 1}}),
      scoredRound(0, 0, {{0, 2, "33", "31"}, {3, 1, "20", "44"}},
                  {{2, 2, 0}, {2, 24, 0}, {0, -2, 2}, {0, -24, 2}}),
      scoredRound(0, 0, {{0, 3, "10", "54"}, {2, 1, "32", "30"}},
                  {{0, -44, 2}, {0, -2, 2}, {2, 2, 0}, {2, 44, 0}}),
      scoredRound(0, 0, {{1, 0, "24", "40"}, {3, 2, "32", "32"}},
                  {{2, 16, 0}, {0, -16, 2}, {1, 0, 1}, {1, 0, 1}})};
  for (const char* answer : {"S", "N"}) {
    SCOPED_TRACE(answer);
    // A new directory for each answer, so that the files deleted after "S" are there again for
    // "N".
    palvio::testing::TempDir dir;
    dir.write("Palvio1.Dat", palvio::testing::rosterBytes("Torneo di prova", kFour));
    for (std::size_t r = 0; r < roundFiles.size(); ++r)
      dir.write("Turno.00" + std::to_string(r + 1), roundFiles[r]);
    {
      Journey director(dir.path(), {});
      ASSERT_NO_FATAL_FAILURE(director.open(4));
      // The argument is the round reached, and each step goes back by one: 4 to 3, then 3 to 2.
      ASSERT_NO_FATAL_FAILURE(director.stepBack(3));
      ASSERT_NO_FATAL_FAILURE(director.stepBack(2));
      ASSERT_NO_FATAL_FAILURE(director.leave(answer));
    }
    const bool dropped = std::string(answer) == "S";
    EXPECT_EQ(dir.read("Turno.001"), roundFiles[0]);
    EXPECT_EQ(dir.read("Turno.002"), roundFiles[1]);
    EXPECT_EQ(dir.exists("Turno.003"), !dropped);
    EXPECT_EQ(dir.exists("Turno.004"), !dropped);
    if (!dropped) {
      EXPECT_EQ(dir.read("Turno.004"), roundFiles[3]);
      // The prepared directory held no reports, so their absence shows that leaving with "N" wrote
      // none.
      EXPECT_FALSE(dir.exists("Risult.TXT"));
      EXPECT_FALSE(dir.exists("Rating.TXT"));
      Journey again(sameDirectoryAgain(dir, printerDir_), {});
      ASSERT_NO_FATAL_FAILURE(again.open(4));
      ASSERT_NO_FATAL_FAILURE(again.leave());
      continue;
    }
    const std::string results = dir.read("Risult.TXT");
    EXPECT_NE(results.find("TURNO  2 "), std::string::npos);
    EXPECT_EQ(results.find("TURNO  3 "), std::string::npos);
    // Only rounds 1 and 2 count: Rossi has two wins and 16 + 2 = 18 discs. His 10-54 defeat in
    // round 3 would have changed both his discs and Neri's points.
    EXPECT_EQ(standingsSection(results),
              "**************************** Classifica finale *****************************\r\n"
              " Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n" +
                  std::string(76, '-') + "\r\n" + swissLine(1, "Rossi Mario", 4, 2, 1, 18) +
                  swissLine(2, "Bianchi Luca", 2, 4, 1, 8) +
                  swissLine(3, "Verdi Anna", 1, 4, 1, -2) +
                  swissLine(4, "Neri Paolo", 1, 2, 1, -24));
    const std::string separator(43, '-');
    // The closing separator right after Bianchi's line proves that Neri's round 3 game against
    // Rossi is gone from the report.
    EXPECT_NE(dir.read("Rating.TXT")
                  .find(paddedName("Neri Paolo", 30) + "\r\n" + separator + "\r\n   " +
                        paddedName("Verdi Anna", 29) + " : +0\r\n   " +
                        paddedName("Bianchi Luca", 29) + " : -24\r\n" + separator + "\r\n"),
              std::string::npos)
        << dir.read("Rating.TXT");
  }
}

}  // namespace
}  // namespace palvio::e2e
