// Result entry of a team round: the board records rebuilt from the team matches, the board
// lines with board 2's colours reversed, and the round file with the teams' scores.
#include "session/result_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "standings/board_players.h"
#include "standings/results_rig.h"
#include "standings/score_field.h"

namespace palvio::session {
namespace {

using palvio::testing::game;
using namespace standings::testing;

// Reads its keys from the rig's script, so the steps must be queued before this call.
void enterTeams(ResultsRig& rig) {
  session::enterTeamResults(rig.console, *rig.state, rig.files, *rig.printer);
}

// The two players a board line shows.
void expectBoard(const View& view, int line, const std::string& black, const std::string& white) {
  SCOPED_TRACE("line " + std::to_string(line));
  EXPECT_EQ(palvio::testing::textOf(view, 4, 6 + 2 * line, 30), shownName(black));
  EXPECT_EQ(palvio::testing::textOf(view, 48, 6 + 2 * line, 30), shownName(white));
}

// With four teams the first two records are the matches and the next six their boards, three to a
// match. The boards start with the wrong players (-7) and with scores already typed;
// rebuildBoardPlayers must replace the former and keep the latter.
TEST(TeamResultEntry, BoardPlayersFollowTheTeamMatchesAndKeepTheirScores) {
  core::TournamentState state;
  state.teamMode = core::TeamMode::kTeams;
  state.entrantCount = 4;
  state.pairings[0] = game(3, 0);
  state.pairings[1] = game(1, 9);  // team 9 is not in the field
  const std::vector<const char*> discs = {"40", "30", "..", "12", "5.", "00"};
  for (std::size_t b = 0; b < 6; ++b) state.pairings[2 + b] = game(-7, -7, discs[b], discs[5 - b]);
  standings::rebuildBoardPlayers(state);

  struct Board {
    int black, white;
  };
  // A player's place is team * 4 + board. For the match 3-0, board 1 is 3 * 4 + 1 = 13 against 1;
  // board 2 swaps the colours, 2 against 14; board 3 is 15 against 3. Team 9 is outside the four
  // entrants, so its side is -1, which also changes sides on board 2.
  const std::vector<Board> expected = {{13, 1}, {2, 14}, {15, 3}, {5, -1}, {-1, 6}, {7, -1}};
  for (std::size_t b = 0; b < 6; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(state.pairings[2 + b].black, expected[b].black);
    EXPECT_EQ(state.pairings[2 + b].white, expected[b].white);
    EXPECT_EQ(std::string(state.pairings[2 + b].blackDiscs.data()), discs[b]);
  }
  EXPECT_EQ(state.pairings[0].black, 3) << "the team matches stay";
  EXPECT_EQ(std::string(state.pairings[0].blackDiscs.data()), "..");
}

TEST(TeamResultEntry, FourTeamsShowSixBoardLinesAndTheCursorStaysOnThem) {
  ResultsRig rig;
  seatTeams(*rig.state, rig.dir, 4);
  // One Up, six Downs and Esc make eight views. The sixth Down is one more than the six lines
  // need, to try the lower limit.
  rig.steps({{"Up"}});
  for (int k = 0; k < 6; ++k) rig.steps({{"Down"}});
  rig.steps({{"Esc"}});
  enterTeams(rig);

  ASSERT_EQ(rig.views().size(), 8u);
  const View& page = rig.views()[0];
  // The boards of the two matches, and no line for the team matches themselves.
  constexpr std::string_view kBoards = R"(
╔══════════════════════════ Inserimento Risultati ══════════════════════════╗
║                                                                           ║
║ A1                               ..--..     B1                            ║
║                                                                           ║
║ B2                               ..--..     A2                            ║
║                                                                           ║
║ A3                               ..--..     B3                            ║
║                                                                           ║
║ C1                               ..--..     D1                            ║
║                                                                           ║
║ D2                               ..--..     C2                            ║
║                                                                           ║
║ C3                               ..--..     D3                            ║
║                                                                           ║
║                                                                           ║
║                                                                           ║
)";
  // substr(1) drops the newline that opens the raw string.
  EXPECT_EQ(palvio::testing::screenText(page, 2, 4, 78, 19), kBoards.substr(1));
  // Row 18 is 6 + 2 * 6, where a seventh line would begin.
  EXPECT_EQ(palvio::testing::cellOf(page, 4, 18).ch, 0) << "no seventh line";
  EXPECT_FALSE(screenHas(page, "Squadra")) << "team matches are not lines";
  EXPECT_EQ(rig.cursors[0], (CursorAt{37, 6, true}));
  EXPECT_EQ(rig.cursors[1], (CursorAt{37, 6, true})) << "Up on the first board";
  // Five Downs from row 6, two rows each: 6 + 2 * 5 = 16.
  EXPECT_EQ(rig.cursors[6], (CursorAt{37, 16, true}));
  EXPECT_EQ(rig.cursors[7], (CursorAt{37, 16, true})) << "Down on the last board";
}

TEST(TeamResultEntry, BoardsDecideTheMatchesAndTheRoundFileKeepsTheTeamRecordsFirst) {
  ResultsRig rig;
  seatTeams(*rig.state, rig.dir, 4);
  // Cleared first, so that the 1 checked below can come only from this entry.
  rig.state->resultsComplete = 0;
  // A-B: A1 wins 40-24, B2 (black on board 2) wins 34-30, board 3 drawn: a draw, A +12.
  // C-D: boards 1 and 3 drawn, board 2 typed 40-24: D2's win, so D wins the match.
  rig.steps({digits("402434303232323240243232"), {"Enter"}, {"Esc"}});
  enterTeams(rig);

  // Team slots: A 0-3, B 4-7, C 8-11, D 12-15; the match records name the teams.
  const std::vector<core::PairingRecord> expected = {game(0, 1),
                                                     game(2, 3),
                                                     game(1, 5, "40", "24"),
                                                     game(6, 2, "34", "30"),
                                                     game(3, 7, "32", "32"),
                                                     game(9, 13, "32", "32"),
                                                     game(14, 10, "40", "24"),
                                                     game(11, 15, "32", "32")};
  // One row for each team and none for the players. The first two numbers are the points and the
  // disc balance: A has +16, -4 and 0 on its boards, which gives 12, yet one board won each makes
  // the match a draw worth 1 point.
  const std::vector<core::RoundScore> scores = {
      {1, 12, 0, 1, 0, 0}, {1, -12, 0, 1, 0, 0}, {0, -16, 0, 2, 0, 0}, {2, 16, 0, 0, 0, 0}};
  EXPECT_EQ(rig.dir.read("Turno.001"), palvio::testing::roundFile(1, 0, expected, scores));
  EXPECT_EQ(rig.state->resultsComplete, 1);
  EXPECT_EQ(rig.state->standings[0].points, 1);
  EXPECT_EQ(rig.state->standings[0].discBalance, 12);
  EXPECT_EQ(rig.state->standings[3].points, 2);

  // The standings list the teams.
  const View& standings = rig.views().back();
  // D leads with 2 points on row 5. C, with none, comes fourth on row 8, below the two teams that
  // drew.
  EXPECT_EQ(palvio::testing::textOf(standings, 9, 5, 9), "Squadra D");
  EXPECT_EQ(palvio::testing::textOf(standings, 9, 8, 9), "Squadra C");
}

TEST(TeamResultEntry, AFailingBoardOpensThePageAtItAndUpStopsAtTheFirstBoard) {
  ResultsRig rig;
  seatTeams(*rig.state, rig.dir, 4);
  // Records 2 to 7 are the six boards; 0 and 1 are the team matches and get no score here.
  for (int b = 2; b < 8; ++b) score(*rig.state, b, "40", "24");
  score(*rig.state, 4, "..", "24");  // board 3 of A-B
  // Enter tries to confirm, x closes the error message, and the three Ups climb from the board
  // that failed, one more than the two boards above it.
  rig.steps({{"Enter"}, {"x"}, {"Up"}, {"Up"}, {"Up"}, {"Esc"}});
  enterTeams(rig);

  ASSERT_EQ(rig.views().size(), 6u);
  EXPECT_EQ(palvio::testing::textOf(rig.views()[1], 33, 9, 16), "Risultato Errato");
  expectBoard(rig.views()[2], 0, "A3", "B3");
  expectBoard(rig.views()[2], 2, "D2", "C2");
  expectBoard(rig.views()[4], 0, "A1", "B1");
  // The first two Ups scroll to A2 and A1; the third finds no board above and must leave the
  // screen unchanged.
  EXPECT_EQ(rig.views()[5], rig.views()[4]);
  EXPECT_EQ(rig.cursors[5], (CursorAt{37, 6, true}));
}

TEST(TeamResultEntry, ThePrintoutListsTheBoardsOnly) {
  ResultsRig rig;
  rig.readyPrinter();
  seatTeams(*rig.state, rig.dir, 2);
  // Twelve digits fill the three boards of the single match. With the printer ready, an S step
  // comes between the confirming Enter and the Esc that leaves.
  rig.steps({digits("400030340532"), {"Enter"}, {"S"}, {"Esc"}});
  enterTeams(rig);

  // The discs of a board need not reach a fixed sum: 40, 64 and 37 are all accepted here. The zero
  // typed before the 5 is printed too, and board 2 names B2 first because B2 has black.
  EXPECT_EQ(rig.printed(),
            "\r\n  *********************** TURNO  1 ***********************\r\n\r\n"
            "  A1                       40--00  B1                     \r\n"
            "  B2                       30--34  A2                     \r\n"
            "  A3                       05--32  B3                     \r\n");
}

}  // namespace
}  // namespace palvio::session
