/*
 * Checks the results report as text: each test lays round files into a temporary directory, builds
 * a tournament state in memory, has the two read together through the DataDir and compares what
 * buildResultsReport returns. The byte-for-byte test pins the whole layout once; the others cut
 * out round headers, one round's games or the standings with the helpers below and compare those
 * parts. Set currentRound before the report is built, since rounds beyond it are left out even
 * when their files exist. Whether a round file carries a scores block matters too, because
 * standings of later rounds take earlier points from it.
 */
#include "reports/results_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "reports/report_lines.h"
#include "reports/tournament_fixture.h"

namespace palvio::reports {
namespace {

using testing::cell;
using testing::crlfLines;
using testing::game;
using testing::makeTournament;
using testing::typedName;
using testing::writeRound;

// The standings title also opens with asterisks, but a longer run of them, so the space and TURNO
// after this run keep it from passing as a round header.
const std::string kRoundRule = "*********************** TURNO ";

std::vector<std::string> roundHeaders(const std::string& report) {
  std::vector<std::string> headers;
  for (const auto& line : crlfLines(report))
    if (line.starts_with(kRoundRule)) headers.push_back(line);
  return headers;
}

// The lines of round `round`'s section, between its header and the next blank line.
std::vector<std::string> gameLines(const std::string& report, int round) {
  // An empty result means either that the round has no header or that its section has no games; a
  // test that must tell these apart checks roundHeaders as well.
  const auto lines = crlfLines(report);
  // Pads the number to two columns as the report does. Round 1 is searched as "TURNO  1", which
  // cannot match the start of "TURNO 10".
  std::string header = kRoundRule + (round < 10 ? " " : "") + std::to_string(round);
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.starts_with(header); });
  std::vector<std::string> games;
  if (it == lines.end()) return games;
  // Steps over the header and the blank line under it. Without the second step the loop would stop
  // at that blank line and find no games.
  for (it += 2; it != lines.end() && !it->empty(); ++it) games.push_back(*it);
  return games;
}

std::vector<std::string> standingsLines(const std::string& report) {
  const auto lines = crlfLines(report);
  // Searches inside the line because the title stands between asterisks.
  auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Classifica finale") != std::string::npos;
  });
  // The first three lines are the title, the column headings and the dashed rule, so element 0 is
  // the entrant in first place. The standings close the report, so the rest of the text belongs to
  // them.
  return it == lines.end() ? std::vector<std::string>{}
                           : std::vector<std::string>(it + 3, lines.end());
}

// A round whose results are confirmed, as result entry stores it: its games and their
// RoundScore block, from which the standings of the later rounds take its points.
void writeConfirmedRound(const testing::TempDir& dir, int round, const core::TournamentState& state,
                         const std::vector<core::PairingRecord>& games) {
  // Unlike writeRound, this appends scores worked out from the same games, and it writes team mode
  // 0, so it suits individual events only.
  dir.write(core::roundFileName(round),
            palvio::testing::roundFile(0, static_cast<int>(state.roundRobinMode), games,
                                       testing::individualScores(state.entrantCount, games)));
}

class ResultsReportTest : public ::testing::Test {
 protected:
  // Must stay declared before files: members are initialised in declaration order, and files takes
  // its path from dir.
  testing::TempDir dir;
  platform::DataDir files{dir.path()};
};

// Three players and the BYE over three rounds, the third paired but not entered and so left
// out: every part of the file byte for byte, the standings those of round 2.
TEST_F(ResultsReportTest, SwissEventByteForByte) {
  auto state =
      makeTournament("Torneo di Prova", {typedName("Rossi Mario"), typedName("Bianchi Luca"),
                                         testing::databaseName("Verdi Giuseppe Antonio Maria"),
                                         core::byeEntrantName()});
  state->currentRound = 3;
  // Entrant numbers are roster indices, so 3 is the BYE. Its opponent gets 32--00, and round 2
  // puts the BYE first to cover that side of the line too.
  writeConfirmedRound(dir, 1, *state, {game(0, 1, "40", "24"), game(2, 3, "32", "00")});
  writeConfirmedRound(dir, 2, *state, {game(1, 2, "20", "44"), game(3, 0, "00", "32")});
  writeRound(dir, 3, *state, {game(0, 2), game(1, 3)});

  // Game lines give each name 23 columns. The 28-character Verdi name is therefore cut after
  // "Antonio " there, yet printed whole in the standings, where names have 29.
  const std::string bye = cell("**-B-Y-E-**", 23);
  // Verdi and Rossi both have 4 points and equal Buholz columns, so disc balance separates them:
  // 32 + 24 = +56 against 16 + 32 = +48. Had round 3 been counted, these figures would not be
  // those of two games.
  const std::string expected =
      cell("Torneo di Prova", 69) + "\r\n\r\n" +
      "Numero Partecipanti : 3\r\n\r\n"
      "\r\n*********************** TURNO  1 ***********************\r\n\r\n" +
      "Rossi Mario              40--24  Bianchi Luca           \r\n" +
      "Verdi Giuseppe Antonio   32--00  " + bye + "\r\n" +
      "\r\n*********************** TURNO  2 ***********************\r\n\r\n" +
      "Bianchi Luca             20--44  Verdi Giuseppe Antonio \r\n" + bye +
      "  00--32  Rossi Mario            \r\n" +
      "\r\n\r\n**************************** Classifica finale *****************************\r\n" +
      " Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n" +
      std::string(76, '-') + "\r\n" +
      "  1\xF8   Verdi Giuseppe Antonio Maria    4         0           0        +56\r\n" +
      "  2\xF8   Rossi Mario                     4         0           0        +48\r\n" +
      "  3\xF8   Bianchi Luca                    0         4           4        -40\r\n" +
      "  4\xF8   **-B-Y-E-**                     0         4           4        -64\r\n";
  EXPECT_EQ(buildResultsReport(testing::roundsRead(*state, files)), expected);
}

TEST_F(ResultsReportTest, RoundRobinStandingsShowSonnebornBerger) {
  auto state = makeTournament("RR", {typedName("Rossi Mario"), typedName("Bianchi Luca"),
                                     typedName("Verdi Anna"), typedName("Neri Paolo")});
  // A round-robin mode brings in the SBorn column and narrows the spacing of the headings, which
  // is why the heading line is compared on its own.
  state->roundRobinMode = core::RoundRobinMode::kReversedColours;
  state->currentRound = 2;
  writeConfirmedRound(dir, 1, *state, {game(0, 1, "40", "24"), game(2, 3, "32", "32")});
  writeConfirmedRound(dir, 2, *state, {game(0, 2, "20", "44"), game(1, 3, "40", "24")});
  const auto report = buildResultsReport(testing::roundsRead(*state, files));
  const auto lines = crlfLines(report);
  const auto title = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& line) { return line.starts_with(" Pos"); });
  ASSERT_NE(title, lines.end());
  EXPECT_EQ(*title, " Pos   Nome Giocatore                Punti  SBorn  Buholz  Sc.Buholz Pedine");
  // A win gives 2 points and a draw 1. SBorn adds the points of beaten opponents and half those of
  // drawn ones, without the fraction: Neri drew with Verdi, who has 3, and shows 1. Rossi stands
  // above Bianchi on equal points although his disc balance is worse, -8 against +0, so balance
  // must not be compared first.
  EXPECT_EQ(standingsLines(report),
            (std::vector<std::string>{
                "  1\xF8   Verdi Anna                      3       2      2         1     +24",
                "  2\xF8   Rossi Mario                     2       2      3         2      -8",
                "  3\xF8   Bianchi Luca                    2       1      2         1      +0",
                "  4\xF8   Neri Paolo                      1       1      3         2     -16"}));
}

TEST_F(ResultsReportTest, RoundZeroHasNoRoundSection) {
  auto state = makeTournament("Nuovo", {typedName("Rossi Mario"), typedName("Bianchi Luca")});
  writeRound(dir, 1, *state, {game(0, 1, "40", "24")});  // beyond currentRound 0: not read
  const auto lines = crlfLines(buildResultsReport(testing::roundsRead(*state, files)));
  // Title, blank, participant count, three blanks, the three heading lines of the standings and
  // two players make 11. A stray round section would change the count and move the standings title
  // from index 6.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[2], "Numero Partecipanti : 2");
  EXPECT_TRUE(roundHeaders(buildResultsReport(testing::roundsRead(*state, files))).empty());
  EXPECT_EQ(lines[6],
            "**************************** Classifica finale *****************************");
}

// Round headers: missing files leave their round out, and the number takes two columns.
TEST_F(ResultsReportTest, RoundHeadersFollowTheFilesPresent) {
  auto state = makeTournament("T", {typedName("Rossi Mario"), typedName("Bianchi Luca")});
  state->currentRound = 10;
  // Rounds 2 and 4 to 8 have no file. Rounds 9 and 10 sit on either side of the change from one
  // digit to two, where the header must keep its width.
  for (int round : {1, 3, 9, 10}) writeRound(dir, round, *state, {game(0, 1, "33", "31")});
  EXPECT_EQ(roundHeaders(buildResultsReport(testing::roundsRead(*state, files))),
            (std::vector<std::string>{"*********************** TURNO  1 ***********************",
                                      "*********************** TURNO  3 ***********************",
                                      "*********************** TURNO  9 ***********************",
                                      "*********************** TURNO 10 ***********************"}));
  EXPECT_EQ(core::roundFileName(10), "Turno.010");
}

TEST_F(ResultsReportTest, NinePlayersAndTheBye) {
  std::vector<core::EntrantName> roster;
  for (int i = 0; i < 9; ++i) roster.push_back(typedName("Giocatore " + std::to_string(i)));
  roster.push_back(core::byeEntrantName());
  auto state = makeTournament("Nove", roster);
  // Entered as registration enters the BYE: withdrawn from the start, so ranked last.
  state->withdrawals.count = 1;
  // Entrant 9 is the BYE, the last of the ten roster entries.
  state->withdrawals.entries[0] = {9, 0};
  state->currentRound = 2;
  const std::vector<core::PairingRecord> round1 = {game(0, 1, "40", "24"), game(2, 3, "32", "32"),
                                                   game(4, 5, "64", "00"), game(6, 7, "10", "54"),
                                                   game(8, 9, "33", "00")};
  writeRound(dir, 1, *state, round1);
  // A round with its RoundScore block: the scores are not games.
  dir.write(core::roundFileName(2),
            palvio::testing::roundFile(0, 0, round1, std::vector<core::RoundScore>(10)));

  const auto report = buildResultsReport(testing::roundsRead(*state, files));
  EXPECT_NE(report.find("\r\nNumero Partecipanti : 9\r\n"), std::string::npos);
  for (int round : {1, 2}) {
    const auto games = gameLines(report, round);
    // Ten entrants make five games. For round 2 this also shows that the ten scores behind the
    // records were not read as further games.
    ASSERT_EQ(games.size(), 5u) << "round " << round;
    for (const auto& line : games) {
      // 23 for each name, 2 for each score, 2 for the dashes and 2 for each gap: 46 + 4 + 2 + 4 =
      // 56.
      ASSERT_EQ(line.size(), 56u);
      EXPECT_EQ(line.substr(23, 2), "  ");
      EXPECT_EQ(line.substr(27, 2), "--");
      EXPECT_EQ(line.substr(31, 2), "  ");
    }
    EXPECT_EQ(games[4], "Giocatore 8              33--00  **-B-Y-E-**            ");
  }
  const auto standings = standingsLines(report);
  ASSERT_EQ(standings.size(), 10u);
  EXPECT_TRUE(standings.back().starts_with(" 10\xF8   **-B-Y-E-**       "));
}

TEST_F(ResultsReportTest, TeamEventListsBoardGamesOnly) {
  std::vector<core::EntrantName> roster;
  for (int t = 0; t < 5; ++t) {
    roster.push_back(typedName("Squadra " + std::to_string(t)));
    for (int b = 1; b <= 3; ++b)
      roster.push_back(typedName("Giocatore " + std::to_string(t) + "-" + std::to_string(b)));
  }
  // The BYE fills a whole team, one name slot and three boards, so the roster has 5 * 4 + 4 = 24
  // slots and makes 6 entrants. The participant count below is 5 * 3 = 15, without team names or
  // BYE slots.
  for (int b = 0; b < 4; ++b) roster.push_back(core::byeEntrantName());
  auto state = makeTournament("Squadre", roster, /*team=*/true);
  ASSERT_EQ(state->entrantCount, 6);
  ASSERT_EQ(state->byeMode, core::ByeMode::kByeTeam);
  state->currentRound = 1;
  // The file holds 12 records, three team matches followed by nine boards, and only the boards may
  // appear. Black wins 40--24 on each board, but board 2 has the colours swapped, so the first
  // team of a pair wins two boards to one.
  writeRound(dir, 1, *state, testing::teamRound({{0, 1}, {2, 3}, {4, 5}}, "40", "24"));

  const auto report = buildResultsReport(testing::roundsRead(*state, files));
  EXPECT_NE(report.find("\r\nNumero Partecipanti : 15\r\n"), std::string::npos);
  const auto games = gameLines(report, 1);
  ASSERT_EQ(games.size(), 9u);
  for (const auto& line : games) EXPECT_EQ(line.find("Squadra"), std::string::npos) << line;
  EXPECT_EQ(games[0], "Giocatore 0-1            40--24  Giocatore 1-1          ");
  EXPECT_EQ(games[1], "Giocatore 1-2            40--24  Giocatore 0-2          ");
  EXPECT_EQ(games[8], "Giocatore 4-3            40--24  **-B-Y-E-**            ");
  // Each match goes to the team with boards 1 and 3: teams 0, 2 and 4, in entrant order.
  const auto standings = standingsLines(report);
  ASSERT_EQ(standings.size(), 6u);
  std::vector<std::string> teams;
  // Seven characters of position and spacing come before the name; 11 is the length of the BYE
  // name, the longest of the six.
  for (const auto& line : standings) teams.push_back(line.substr(7, 11));
  EXPECT_EQ(teams, (std::vector<std::string>{"Squadra 0  ", "Squadra 2  ", "Squadra 4  ",
                                             "Squadra 1  ", "Squadra 3  ", "**-B-Y-E-**"}));
}

// Names are printed up to their NUL: at most 23 characters in a game, 29 in the standings.
TEST_F(ResultsReportTest, NamesAreCutAtTheirWidthOrTheirNul) {
  core::EntrantName shortened = typedName("Neri Anna");
  // Byte 4 follows "Neri", so the rest of the typed name stays in the array but must not be
  // printed.
  shortened.text[4] = '\0';
  core::EntrantName unterminated;
  // Fills the whole array and leaves no NUL, so only the width limit can end this name.
  unterminated.text.fill('X');
  auto state = makeTournament(
      "T", {typedName("Abcdefghijklmnopqrstuvwxyz012"), shortened, unterminated, typedName("Z")});
  state->currentRound = 1;
  writeRound(dir, 1, *state, {game(0, 1, "40", "24"), game(2, 3, "30", "34")});
  const auto report = buildResultsReport(testing::roundsRead(*state, files));
  // The name that ends at a NUL gets no padding: its game line simply stops after "Neri", and in
  // the standings the points follow after the usual three-space gap.
  EXPECT_EQ(gameLines(report, 1),
            (std::vector<std::string>{"Abcdefghijklmnopqrstuvw  40--24  Neri",
                                      std::string(23, 'X') + "  30--34  " + cell("Z", 23)}));
  // Ranked by the round: the two winners, then the losers by disc balance.
  const auto standings = standingsLines(report);
  ASSERT_EQ(standings.size(), 4u);
  EXPECT_EQ(standings[0].substr(7, 30), "Abcdefghijklmnopqrstuvwxyz012 ");
  EXPECT_EQ(standings[2].substr(7, 30), std::string(29, 'X') + " ");
  EXPECT_EQ(standings[3].substr(7, 8), "Neri   0");
}

// Entrant numbers from a damaged round file never reach past the roster: such a game is left
// out, of its round and of the standings, and short files give the whole records they hold.
TEST_F(ResultsReportTest, DamagedInputIsLeftOut) {
  auto state =
      makeTournament("T", {typedName("A"), typedName("B"), typedName("C"), typedName("D")});
  state->currentRound = 3;
  // With four entrants the valid numbers are 0 to 3, so 4 is the first one past the end. Round 2
  // tries a negative number and one far too large.
  writeRound(dir, 1, *state, {game(0, 4, "40", "24"), game(2, 3, "30", "34")});
  writeRound(dir, 2, *state, {game(-1, 1, "40", "24"), game(306, 3), game(0, 1, "20", "44")});
  std::string shortRound =
      palvio::testing::roundFile(0, 0, std::vector{game(1, 0, "11", "22"), game(3, 2, "33", "31")});
  // Cutting three bytes leaves the second record incomplete, so only B against A survives.
  dir.write(core::roundFileName(3), shortRound.substr(0, shortRound.size() - 3));

  const auto report = buildResultsReport(testing::roundsRead(*state, files));
  EXPECT_EQ(gameLines(report, 1),
            std::vector<std::string>{cell("C", 23) + "  30--34  " + cell("D", 23)});
  EXPECT_EQ(gameLines(report, 2), std::vector<std::string>{});  // only the first two records count
  EXPECT_EQ(gameLines(report, 3),
            std::vector<std::string>{cell("B", 23) + "  11--22  " + cell("A", 23)});
  // No round before the last has its scores block: the standings are round 3's, where C and D
  // have no game.
  const auto standings = standingsLines(report);
  // A won round 3 by 22 to 11 and B lost it. C and D, with no game there, fall between them in
  // entrant order.
  ASSERT_EQ(standings.size(), 4u);
  EXPECT_TRUE(standings[0].starts_with("  1\xF8   A "));
  EXPECT_TRUE(standings[1].starts_with("  2\xF8   C "));
  EXPECT_TRUE(standings[2].starts_with("  3\xF8   D "));
  EXPECT_TRUE(standings[3].starts_with("  4\xF8   B "));
}

// Round 1's file lost its records; round 2 is confirmed, so the report covers both.
TEST_F(ResultsReportTest, RoundFileWithoutRecordsKeepsItsHeader) {
  auto state = makeTournament("T", {typedName("A"), typedName("B")});
  state->currentRound = 2;
  // The explicit length keeps the single NUL byte; from the bare literal the string would be
  // empty. The name is in capitals, unlike the "Turno." form of roundFileName, and the two headers
  // expected below require that it is still found.
  dir.write("TURNO.001", std::string("\0", 1));
  writeRound(dir, 2, *state, {game(0, 1, "40", "24")});
  const auto report = buildResultsReport(testing::roundsRead(*state, files));
  EXPECT_EQ(roundHeaders(report).size(), 2u);
  // Empty here means a section without games, since the header count above has shown that round 1
  // is present.
  EXPECT_TRUE(gameLines(report, 1).empty());
  EXPECT_EQ(gameLines(report, 2).size(), 1u);
}

}  // namespace
}  // namespace palvio::reports
