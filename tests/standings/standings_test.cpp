/*
 * Checks how round results turn into points, disc balance, tie-breaks and a ranking, for
 * individual and team tournaments. A test usually writes the earlier rounds to a temporary
 * directory, puts the round shown into the state's pairings, adds withdrawals where needed, and
 * then computes. The result is copied back into the state, so totals are read from its standings
 * and places from its ranking, while the scores of the round shown come back as a block. Tests of
 * the ranking alone fill the standings by hand instead. Cases that loop inside one test share the
 * same state and directory.
 */
#include "standings/standings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/round_file.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "fixtures/tournament_value.h"

namespace palvio::standings {
namespace {

using core::PairingRecord;
using core::RoundScore;
using palvio::testing::game;
using palvio::testing::playedRound;

class StandingsTest : public ::testing::Test {
 protected:
  // Sets only these three values, so a test that needs round-robin tie-breaks sets the mode
  // itself, and cases looping in one test keep whatever else the state holds.
  void field(int entrants, int round, std::int16_t teamMode = 0) {
    state->entrantCount = static_cast<std::int16_t>(entrants);
    state->currentRound = static_cast<std::int16_t>(round);
    state->teamMode = static_cast<core::TeamMode>(teamMode);
  }
  // Overwrites only as many pairings as it is given, from the front; later ones keep their former
  // content. In a team round the team pairings come first, then three boards for each match.
  void currentRecords(const std::vector<PairingRecord>& records) {
    std::copy(records.begin(), records.end(), state->pairings.begin());
  }
  void roundFile(int round, const std::string& bytes) {
    dir.write(core::roundFileName(round), bytes);
  }
  // Each entry is an entrant and the round from which he is out. Returns and absence points live
  // in the separate terms, which this leaves alone.
  void withdraw(std::vector<core::WithdrawalEntry> entries) {
    state->withdrawals.count = static_cast<std::int16_t>(entries.size());
    std::copy(entries.begin(), entries.end(), state->withdrawals.entries.begin());
  }
  std::vector<int> rankingOrder() const {
    std::vector<int> order;
    for (int i = 0; i < state->entrantCount; ++i)
      order.push_back(state->ranking[static_cast<std::size_t>(i)].entrant);
    return order;
  }
  // The standings of the round shown, taken into the state as the commands take them.
  std::vector<RoundScore> compute() {
    // Earlier rounds come from the files just read, the round shown from the pairings in the
    // state, so a test can correct the round shown without touching its file.
    return take(
        computeStandings(testing::roundsRead(*state, files), state->currentRound, state->pairings));
  }
  // The same with the tournament holding `earlier` as its rounds (nullopt: not readable).
  std::vector<RoundScore> compute(const std::vector<std::optional<std::string>>& earlier) {
    // Replaces the rounds held by the state, so the files on disk have no part in this form.
    state->rounds = testing::tournamentWithRounds(earlier, state->entrantCount).rounds;
    return take(computeStandings(*state, state->currentRound, state->pairings));
  }
  std::vector<RoundScore> take(const Standings& computed) {
    assignStandings(*state, computed);
    return computed.roundScores;
  }
  // `ranking` from the standings set by hand.
  void rank() {
    const auto field =
        std::span(state->standings).first(static_cast<std::size_t>(state->entrantCount));
    const std::vector<core::StandingsEntry> ranked =
        rankStandings(*state, state->currentRound, field);
    std::copy(ranked.begin(), ranked.end(), state->ranking.begin());
  }
  const core::StandingsEntry& entry(int entrant) const {
    return state->standings[static_cast<std::size_t>(entrant)];
  }

  // dir must stay ahead of files: members are initialised in the order they are declared, and
  // files takes its path from dir.
  palvio::testing::TempDir dir;
  platform::DataDir files{dir.path()};
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
};

TEST_F(StandingsTest, GameScoresFollowTheDiscDifference) {
  struct Case {
    const char* blackDiscs;
    const char* whiteDiscs;
    int blackPoints, blackBalance, whitePoints, whiteBalance;
  };
  // A higher disc count is worth 2 points, equal counts 1 each, and the balance is own discs minus
  // the opponent's: 40 to 24 gives +16 and -16. A 00 to 00 result counts as a draw.
  for (const Case& c : {Case{"40", "24", 2, 16, 0, -16}, Case{"32", "32", 1, 0, 1, 0},
                        Case{"24", "40", 0, -16, 2, 16}, Case{"64", "00", 2, 64, 0, -64},
                        Case{"00", "00", 1, 0, 1, 0}}) {
    SCOPED_TRACE(std::string(c.blackDiscs) + "-" + c.whiteDiscs);
    field(2, 1);
    currentRecords({game(0, 1, c.blackDiscs, c.whiteDiscs)});
    std::vector<RoundScore> block = compute();

    EXPECT_EQ(entry(0).points, c.blackPoints);
    EXPECT_EQ(entry(0).discBalance, c.blackBalance);
    EXPECT_EQ(entry(1).points, c.whitePoints);
    EXPECT_EQ(entry(1).discBalance, c.whiteBalance);
    // After one round the lowest opponent is the only one and nothing is left for Buchholz.
    EXPECT_EQ(entry(0).lowestOpponentPoints, c.whitePoints);
    EXPECT_EQ(entry(1).lowestOpponentPoints, c.blackPoints);
    EXPECT_EQ(entry(0).buchholz, 0);
    EXPECT_EQ(entry(1).buchholz, 0);

    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0].points, c.blackPoints);
    EXPECT_EQ(block[0].discBalance, c.blackBalance);
    EXPECT_EQ(block[0].opponentPoints, c.whitePoints);
    EXPECT_EQ(block[1].opponentPoints, c.blackPoints);
    EXPECT_EQ(block[1].unused4 | block[1].unused8 | block[1].unused10, 0);
  }
}

TEST_F(StandingsTest, ActiveEntrantWithoutGameDrawsAndWithdrawnEntrantScoresNothing) {
  field(4, 2);
  withdraw({{1, 2}});
  // Entrant 3 has no game; entrant 1, withdrawn from this round, is recorded as winning.
  currentRecords({game(0, 1, "24", "40"), game(2, 77, "40", "24")});
  std::vector<RoundScore> block = compute();

  EXPECT_EQ(block[0].points, 0);
  EXPECT_EQ(block[0].discBalance, -16);
  EXPECT_EQ(block[1].points, 0);
  EXPECT_EQ(block[1].discBalance, 0);
  // A game naming an entrant outside the field counts as no game.
  EXPECT_EQ(block[2].points, 1);
  EXPECT_EQ(block[2].discBalance, 0);
  EXPECT_EQ(block[3].points, 1);
}

TEST_F(StandingsTest, AGameNotPlayedGivesTheWinnerAWinAndNobodyDiscs) {
  struct Case {
    const char* blackField;
    const char* whiteField;
    int blackPoints, whitePoints;
  };
  // FV marks the side that wins without play and FP the side that loses. With FP on both sides
  // nobody gets a point, unlike a draw, which would give each 1.
  for (const Case& c : {Case{"FV", "FP", 2, 0}, Case{"FP", "FV", 0, 2}, Case{"FP", "FP", 0, 0}}) {
    SCOPED_TRACE(std::string(c.blackField) + "--" + c.whiteField);
    field(4, 1);
    currentRecords({game(0, 1, c.blackField, c.whiteField), game(2, 3, "40", "24")});
    std::vector<RoundScore> block = compute();
    EXPECT_EQ(block[0].points, c.blackPoints);
    EXPECT_EQ(block[1].points, c.whitePoints);
    EXPECT_EQ(block[0].discBalance, 0);
    EXPECT_EQ(block[1].discBalance, 0);
    // The round scores keep the opponent's points even for an unplayed game; it is the tie-breaks
    // that leave the meeting out, as the next test checks.
    EXPECT_EQ(block[0].opponentPoints, c.whitePoints);
  }
}

TEST_F(StandingsTest, AGameNotPlayedAndARoundAbsentMeetNobodyInTheTieBreaks) {
  // Round 1: 0 beats 1, 2 beats 3. Round 2: 0 wins a game 3 did not play; 1 beats 2.
  roundFile(1, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")}));
  field(4, 2);
  currentRecords({game(0, 3, "FV", "FP"), game(1, 2, "40", "24")});
  compute();
  EXPECT_EQ(entry(0).points, 4);
  EXPECT_EQ(entry(0).discBalance, 16) << "the unplayed game gives no discs";
  // Only 1 (2 points) was met over the board: it is the lowest, and nothing is left.
  EXPECT_EQ(entry(0).lowestOpponentPoints, 2);
  EXPECT_EQ(entry(0).buchholz, 0);
  EXPECT_EQ(entry(3).points, 0);
  EXPECT_EQ(entry(3).lowestOpponentPoints, 2);

  // One who has met nobody over the board shows no opponent at all, not a placeholder.
  roundFile(1, playedRound(4, {game(0, 1, "FV", "FP"), game(2, 3, "40", "24")}));
  // Entrant 1 now loses both games unplayed, to 0 in round 1 and to 3 in round 2, so no opponent
  // remains to take a minimum from.
  currentRecords({game(1, 3, "FP", "FV"), game(0, 2, "40", "24")});
  compute();
  EXPECT_EQ(entry(1).points, 0);
  EXPECT_EQ(entry(1).lowestOpponentPoints, 0);
  EXPECT_EQ(entry(1).buchholz, 0);
  EXPECT_EQ(entry(1).sonnebornBerger, 0);
}

TEST_F(StandingsTest, AnAbsenceScoresItsPointsAndAReturnPlaysAgain) {
  field(4, 3);
  withdraw({{1, 2}, {3, 2}});
  // terms runs parallel to the withdrawal entries: the round of return, then the points scored for
  // the absence.
  state->withdrawals.terms[0] = {3, 0};  // 1 withdrawn from 2, back in 3
  state->withdrawals.terms[1] = {3, 1};  // 3 absent in round 2 only, with a draw's point
  roundFile(1, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")}));
  const std::vector<PairingRecord> round2 = {game(0, 2, "40", "24"), game(1, 3, "FP", "FP")};
  std::vector<RoundScore> scores2 = palvio::testing::individualScores(4, round2);
  scores2[3].points = 1;  // as the program stores the absence
  roundFile(2, palvio::testing::roundFile(0, 0, round2, scores2));
  palvio::testing::roundsRead(*state, files);
  const Standings afterOne = standingsAfterRound(*state, 1);
  EXPECT_EQ(afterOne.ranking[2].entrant, 3) << "out of the next round: last, latest first";
  EXPECT_EQ(afterOne.ranking[3].entrant, 1);
  const Standings afterTwo = standingsAfterRound(*state, 2);
  EXPECT_EQ(afterTwo.roundScores[1].points, 0);
  EXPECT_EQ(afterTwo.roundScores[3].points, 1) << "the draw's point of the absence";
  // Both back in round 3: ranked by their points again, 3 (1 point) before 1 (none).
  EXPECT_EQ(afterTwo.ranking[2].entrant, 3);
  EXPECT_EQ(afterTwo.ranking[3].entrant, 1);
  currentRecords({game(1, 3, "40", "24"), game(0, 2, "40", "24")});
  std::vector<RoundScore> block = compute();
  EXPECT_EQ(block[1].points, 2) << "back in round 3";
  EXPECT_EQ(entry(1).points, 2);
  EXPECT_EQ(entry(3).points, 1);
}

TEST_F(StandingsTest, TeamMatchIsDecidedByTheBoardsWon) {
  struct Board {
    int first, second;  // discs of the first team's player and of his opponent
  };
  struct Case {
    const char* what;
    Board boards[3];
    int firstPoints, firstBalance, secondPoints;
  };
  // Boards won decide the 2, 1 or 0 points, and discs only make the balance. In the second case
  // +2, +2 and -44 add up to -40, yet two boards to one wins the match.
  const Case cases[] = {
      {"won, lost and drawn board", {{40, 24}, {20, 44}, {32, 32}}, 1, -8, 1},
      {"two narrow wins beat a heavy loss", {{33, 31}, {33, 31}, {10, 54}}, 2, -40, 0},
      {"all boards drawn", {{32, 32}, {32, 32}, {32, 32}}, 1, 0, 1},
      {"board 2 alone, first team playing white", {{32, 32}, {40, 24}, {32, 32}}, 2, 16, 0},
  };
  auto digits = [](int discs) { return std::to_string(discs / 10) + std::to_string(discs % 10); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field(2, 1, 1);
    const Board* b = c.boards;
    // Players are numbered 4 times the team plus the board: team 0 has 1 to 3, team 1 has 5 to 7.
    // On board 2 the first team has white, so its discs go in second.
    currentRecords({game(0, 1), game(1, 5, digits(b[0].first), digits(b[0].second)),
                    game(6, 2, digits(b[1].second), digits(b[1].first)),
                    game(3, 7, digits(b[2].first), digits(b[2].second))});
    std::vector<RoundScore> block = compute();

    EXPECT_EQ(entry(0).points, c.firstPoints);
    EXPECT_EQ(entry(0).discBalance, c.firstBalance);
    EXPECT_EQ(entry(1).points, c.secondPoints);
    EXPECT_EQ(entry(1).discBalance, -c.firstBalance);
    EXPECT_EQ(block[0].opponentPoints, c.secondPoints);
    EXPECT_EQ(block[1].opponentPoints, c.firstPoints);
  }
}

TEST_F(StandingsTest, ABoardNotPlayedCountsForItsWinnerAndForNeitherWhenBothLose) {
  struct Case {
    const char* what;
    const char* board1Black;  // the first team's player has black on board 1
    const char* board1White;
    int firstPoints, firstBalance, secondPoints;
  };
  // Board 2 won by the second team 44-20, board 3 drawn; board 1 as the case says.
  const Case cases[] = {
      {"board 1 won unplayed by the first team", "FV", "FP", 1, -24, 1},
      {"board 1 won unplayed by the second team", "FP", "FV", 0, -24, 2},
      {"board 1 lost by both", "FP", "FP", 0, -24, 2},
  };
  // With board 3 drawn, the match depends on boards 1 and 2. An FV for the first team makes it one
  // board each, a drawn match; FP on both sides leaves the second team ahead one board to none.
  // The -24 is board 2 alone, 20 minus 44.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field(2, 1, 1);
    currentRecords({game(0, 1), game(1, 5, c.board1Black, c.board1White), game(6, 2, "44", "20"),
                    game(3, 7, "32", "32")});
    compute();
    EXPECT_EQ(entry(0).points, c.firstPoints);
    EXPECT_EQ(entry(0).discBalance, c.firstBalance) << "the unplayed board gives no discs";
    EXPECT_EQ(entry(1).points, c.secondPoints);
  }
}

TEST_F(StandingsTest, TeamRoundIgnoresWithdrawalsAndLeavesTeamsWithoutMatchAtZero) {
  field(4, 1, 1);
  // Team 0 is listed as withdrawn from round 0, which would leave an individual without points;
  // the team still scores.
  withdraw({{0, 0}});
  // The second match names team 9, outside the field of four, so the 64 to 00 boards after it
  // reach neither team. Without a match a team gets 0, not the 1 point of an individual without a
  // game.
  currentRecords({game(0, 1), game(2, 9), game(1, 5, "40", "24"), game(6, 2, "24", "40"),
                  game(3, 7, "40", "24"), game(9, 13, "64", "00"), game(14, 10, "64", "00"),
                  game(11, 15, "64", "00")});
  std::vector<RoundScore> block = compute();

  EXPECT_EQ(block[0].points, 2);
  EXPECT_EQ(block[0].discBalance, 48);
  for (int team : {2, 3}) {
    EXPECT_EQ(block[static_cast<std::size_t>(team)].points, 0) << team;
    EXPECT_EQ(block[static_cast<std::size_t>(team)].discBalance, 0) << team;
  }
}

TEST_F(StandingsTest, SonnebornBergerHalvesDrawsDroppingTheRemainder) {
  // Totals after three rounds: 0 has 5, 1 has 0, 2 has 3, 3 has 4.
  roundFile(1, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "32", "32")}, 1));
  roundFile(2, playedRound(4, {game(0, 2, "40", "24"), game(1, 3, "24", "40")}, 1));
  field(4, 3);
  state->roundRobinMode = core::RoundRobinMode::kTableColours;
  currentRecords({game(0, 3, "32", "32"), game(1, 2, "24", "40")});
  compute();

  struct Expected {
    int points, discBalance, sonnebornBerger, buchholz, lowest;
  };
  // 3 drew with 2 (total 3) and with 0 (total 5): 1 + 2, not 1.5 + 2.5.
  const Expected expected[] = {
      {5, 32, 5, 7, 0}, {0, -48, 0, 9, 3}, {3, 0, 2, 9, 0}, {4, 16, 3, 8, 0}};
  // Sonneborn-Berger adds the full total of each beaten opponent and half that of each drawn one.
  // Entrant 0 beat 1 (0) and 2 (3) and drew with 3 (4): 0 + 3 + 2 = 5. His Buchholz is 0 + 3 + 4
  // less the lowest, 0, so 7.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entry(i).points, expected[i].points);
    EXPECT_EQ(entry(i).discBalance, expected[i].discBalance);
    EXPECT_EQ(entry(i).sonnebornBerger, expected[i].sonnebornBerger);
    EXPECT_EQ(entry(i).buchholz, expected[i].buchholz);
    EXPECT_EQ(entry(i).lowestOpponentPoints, expected[i].lowest);
  }
  EXPECT_EQ(rankingOrder(), (std::vector<int>{0, 3, 2, 1}));
}

TEST_F(StandingsTest, BuchholzLeavesOutTheLowestOpponent) {
  // Entrant 0 meets 1 (total 6), 2 (total 2) and 3 (total 4).
  roundFile(1, playedRound(8, {game(1, 0, "40", "24"), game(2, 6, "24", "40"),
                               game(3, 7, "40", "24"), game(4, 5, "40", "24")}));
  roundFile(2, playedRound(8, {game(0, 2, "40", "24"), game(1, 4, "40", "24"),
                               game(3, 5, "40", "24"), game(6, 7, "40", "24")}));
  field(8, 3);
  currentRecords({game(0, 3, "40", "24"), game(1, 5, "40", "24"), game(2, 7, "40", "24"),
                  game(4, 6, "40", "24")});
  compute();

  EXPECT_EQ(entry(1).points, 6);
  EXPECT_EQ(entry(2).points, 2);
  EXPECT_EQ(entry(3).points, 4);
  // 6 + 2 + 4 = 12, less the lowest total, 2, leaves 10. The opponents' totals are the ones after
  // round 3, not those at the time of the game.
  EXPECT_EQ(entry(0).buchholz, 10);
  EXPECT_EQ(entry(0).lowestOpponentPoints, 2);
}

TEST_F(StandingsTest, SwissRankingIgnoresSonnebornBergerRoundRobinPutsItBeforeBuchholz) {
  struct Values {
    std::int16_t points, sonnebornBerger, buchholz, lowest, discBalance;
  };
  // Entrants 0 and 3 are identical, so the lower number goes first. Entrants 1, 2 and 5 share
  // their first three values: the higher lowest opponent puts 2 ahead, then the disc balance puts
  // 5, with 7, before 1, with 0.
  const Values values[] = {{4, 1, 5, 2, 10}, {4, 3, 4, 2, 0}, {4, 3, 4, 3, -5},
                           {4, 1, 5, 2, 10}, {6, 0, 0, 0, 0}, {4, 3, 4, 2, 7}};
  struct Case {
    std::int16_t roundRobinMode;
    std::vector<int> order;
  };
  // Mode 0 goes from points straight to Buchholz, so 0 and 3 with 5 precede 2, 5 and 1 with 4.
  // Modes 1 and 2 look at Sonneborn-Berger first, where 3 beats 1 and turns the groups round.
  for (const Case& c :
       {Case{0, {4, 0, 3, 2, 5, 1}}, Case{1, {4, 2, 5, 1, 0, 3}}, Case{2, {4, 2, 5, 1, 0, 3}}}) {
    SCOPED_TRACE(c.roundRobinMode);
    field(6, 3);
    state->roundRobinMode = static_cast<core::RoundRobinMode>(c.roundRobinMode);
    for (std::size_t i = 0; i < 6; ++i) {
      const Values& v = values[i];
      // The entrant value is 0 in every entry, so the ranking has to take the number from the
      // position in the array.
      state->standings[i] = {v.points, v.discBalance, v.sonnebornBerger, v.buchholz, v.lowest, 0};
    }
    rank();
    EXPECT_EQ(rankingOrder(), c.order);
    // The values travel with their entrant.
    EXPECT_EQ(state->ranking[0].points, 6);
  }
}

TEST_F(StandingsTest, PlayerWithdrawnDuringRound3) {
  // Entrant 1 wins rounds 1 to 3, then leaves: stored fromRound 4.
  const std::vector<std::vector<PairingRecord>> rounds = {
      {game(0, 1, "24", "40"), game(2, 3, "40", "24")},
      {game(1, 2, "40", "24"), game(0, 3, "40", "24")},
      {game(1, 3, "40", "24"), game(0, 2, "40", "24")},
      {game(1, 0, "40", "24"), game(2, 3, "40", "24")},
  };
  for (int k = 1; k <= 3; ++k)
    roundFile(k, playedRound(4, rounds[static_cast<std::size_t>(k - 1)]));
  struct Case {
    int round;
    int points;
    int rank;  // where entrant 1 stands
  };
  // Out from round 4 means last as soon as round 3 is shown, but still ranked by points at round
  // 2. In round 4 his recorded win over 0 adds nothing, so he stays at 6.
  for (const Case& c : {Case{2, 4, 0}, Case{3, 6, 3}, Case{4, 6, 3}}) {
    SCOPED_TRACE(c.round);
    field(4, c.round);
    withdraw({{1, 4}});
    currentRecords(rounds[static_cast<std::size_t>(c.round - 1)]);
    compute();
    EXPECT_EQ(entry(1).points, c.points);
    EXPECT_EQ(state->ranking[static_cast<std::size_t>(c.rank)].entrant, 1);
  }
  // Round 4 as typed stands for the opponent still in the tournament.
  EXPECT_EQ(entry(0).points, 4);
  EXPECT_EQ(entry(0).discBalance, -16 + 16 + 16 - 16);
}

TEST_F(StandingsTest, WithdrawnEntrantsGoLastInReverseOrderOfWithdrawal) {
  field(6, 3);
  const std::int16_t points[] = {2, 8, 4, 6, 0, 0};
  for (std::size_t i = 0; i < 6; ++i) state->standings[i] = {points[i], 0, 0, 0, 0, 0};
  // The BYE first, then 1, then 3 while round 3 is shown; 4 leaves later; 77 is nobody.
  withdraw({{5, 0}, {1, 2}, {3, 4}, {4, 5}, {77, 1}});
  rank();
  // With round 3 shown, entrants out from round 4 or earlier go to the end. So 4, out from 5, is
  // still ranked with his 0 points, ahead of 3 with 6 and 1 with 8.
  EXPECT_EQ(rankingOrder(), (std::vector<int>{2, 0, 4, 3, 1, 5}));
}

TEST_F(StandingsTest, ByeNeverScoresAndStaysLast) {
  // Three players and the BYE (entrant 3), withdrawn from round 0.
  std::vector<PairingRecord> first = {game(0, 1, "40", "24"), game(2, 3, "40", "24")};
  std::vector<RoundScore> firstBlock = palvio::testing::individualScores(4, first);
  // The stored block gives the bye no points and no discs, although its game reads as a loss by 24
  // to 40; the fourth value is its opponent's 2 points.
  firstBlock[3] = RoundScore{0, 0, 0, 2, 0, 0};
  roundFile(1, palvio::testing::roundFile(0, 0, first, firstBlock));
  field(4, 2);
  withdraw({{3, 0}});
  // The result typed for the BYE's game says the BYE won.
  currentRecords({game(3, 0, "40", "24"), game(1, 2, "32", "32")});
  std::vector<RoundScore> block = compute();

  EXPECT_EQ(block[3].points, 0);
  EXPECT_EQ(block[3].discBalance, 0);
  EXPECT_EQ(entry(3).points, 0);
  EXPECT_EQ(entry(3).discBalance, 0);
  EXPECT_EQ(state->ranking[3].entrant, 3);
  EXPECT_EQ(entry(0).points, 2);
  EXPECT_EQ(entry(0).discBalance, 0);
}

TEST_F(StandingsTest, RecomputingRound3AfterRound4WasPairedUsesRounds1To3Only) {
  roundFile(1, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")}));
  roundFile(2, playedRound(4, {game(0, 2, "40", "24"), game(1, 3, "40", "24")}));
  // Round 3 as first confirmed (3 beat 0), and round 4 freshly paired.
  roundFile(3, playedRound(4, {game(0, 3, "24", "40"), game(1, 2, "24", "40")}));
  roundFile(4,
            palvio::testing::roundFile(0, 0, std::vector<PairingRecord>{game(0, 1), game(3, 2)}));
  field(4, 3);
  // Turns round the game between 0 and 3 that the file has the other way. Were the file's round 3
  // used, 0 would have 4 points and 3 would have 2; were round 4 counted as well, it would add
  // opponents.
  currentRecords({game(0, 3, "40", "24"), game(1, 2, "24", "40")});
  compute();

  const int points[] = {6, 2, 4, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(entry(i).points, points[i]) << i;
  EXPECT_EQ(entry(0).buchholz, 6);
  EXPECT_EQ(entry(0).lowestOpponentPoints, 0);
  EXPECT_EQ(entry(3).buchholz, 10);
  EXPECT_EQ(entry(3).lowestOpponentPoints, 2);
}

TEST_F(StandingsTest, MissingEarlierRoundCountsNeitherPointsNorOpponents) {
  roundFile(1, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")}));
  field(4, 3);
  currentRecords({game(0, 3, "40", "24"), game(1, 2, "40", "24")});
  compute();

  // Round 2 has no file. It is not taken as a round without a game, which would give 1 point: 2 +
  // 0 + 2 stays 4.
  EXPECT_EQ(entry(0).points, 4);
  EXPECT_EQ(entry(0).discBalance, 32);
  // Opponents 1 (total 2) and 3 (total 0) only.
  EXPECT_EQ(entry(0).buchholz, 2);
  EXPECT_EQ(entry(0).lowestOpponentPoints, 0);
}

TEST_F(StandingsTest, RoundsHeldRankAsTheirFiles) {
  const std::string rounds[] = {
      playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "33", "31")}),
      playedRound(4, {game(0, 2, "24", "40"), game(1, 3, "40", "24")}),
      playedRound(4, {game(0, 3, "64", "00"), game(1, 2, "32", "32")}),
  };
  auto given = [&](int round) { return std::optional<std::string>(rounds[round - 1]); };
  // Points, disc balance, tie-breaks and place of every entrant, in ranked order.
  auto standings = [&] {
    std::vector<std::vector<int>> lines;
    for (int i = 0; i < 4; ++i) {
      const core::StandingsEntry& e = state->ranking[static_cast<std::size_t>(i)];
      lines.push_back({e.entrant, e.points, e.discBalance, e.sonnebornBerger, e.buchholz,
                       e.lowestOpponentPoints});
    }
    return lines;
  };
  struct Case {
    const char* what;
    bool round2File;  // whether Turno.002 is on disk for the files form
    std::vector<std::optional<std::string>> earlier;
  };
  field(4, 3);
  const Case cases[] = {
      {"rounds 1 and 2", true, {given(1), given(2)}},
      {"a later round is not looked at", true, {given(1), given(2), given(3)}},
      {"a missing round given empty", false, {given(1), std::nullopt}},
      {"a round past the end counts as missing", false, {given(1)}},
  };
  roundFile(1, rounds[0]);
  roundFile(3, rounds[2]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file written by one case would still be there for the next, so each case sets up round 2
    // afresh. remove only returns false if the file is already gone, as in the last case.
    if (c.round2File)
      roundFile(2, rounds[1]);
    else
      std::filesystem::remove(dir.file(core::roundFileName(2)));
    currentRecords({game(0, 3, "40", "24"), game(1, 2, "24", "40")});
    compute();
    // Copied before the second compute, which overwrites the ranking it was read from.
    const auto fromFiles = standings();

    compute(c.earlier);
    EXPECT_EQ(standings(), fromFiles);
  }
}

TEST_F(StandingsTest, TeamSonnebornBergerComesFromTheStoredRoundPoints) {
  // Round 1: team 0 wins its match on boards while losing 40 discs; 2 and 3 draw.
  std::vector<PairingRecord> first = {game(0, 1),
                                      game(2, 3),
                                      game(1, 5, "33", "31"),
                                      game(6, 2, "31", "33"),
                                      game(3, 7, "10", "54"),
                                      game(9, 13, "32", "32"),
                                      game(14, 10, "32", "32"),
                                      game(11, 15, "32", "32")};
  // Team 0 has 2 points with -40 discs: if the stored points were ignored and the winner judged by
  // discs, its win over 1 would turn into a loss.
  std::vector<RoundScore> firstBlock = {
      {2, -40, 0, 0, 0, 0}, {0, 40, 0, 2, 0, 0}, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}};
  roundFile(1, palvio::testing::roundFile(1, 0, first, firstBlock));
  field(4, 2, 1);
  state->roundRobinMode = core::RoundRobinMode::kTableColours;
  // Round 2: 0 and 2 draw every board; 1 wins every board against 3.
  currentRecords({game(0, 2), game(1, 3), game(1, 9, "32", "32"), game(10, 2, "32", "32"),
                  game(3, 11, "32", "32"), game(5, 13, "40", "24"), game(14, 6, "24", "40"),
                  game(7, 15, "40", "24")});
  compute();

  const int points[] = {3, 2, 2, 1};
  // Team 0 beat 1 (total 2) and drew with 2 (total 2): 2 + 1 = 3. Team 2 drew with 3 (total 1) and
  // 0 (total 3): halves of 0 and 1, remainders dropped, make 1.
  const int sonnebornBerger[] = {3, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entry(i).points, points[i]);
    EXPECT_EQ(entry(i).sonnebornBerger, sonnebornBerger[i]);
  }
  EXPECT_EQ(entry(0).discBalance, -40);
  EXPECT_EQ(entry(1).discBalance, 40 + 48);
}

TEST_F(StandingsTest, TotalsStopAtTheEndsOfTheirField) {
  std::vector<PairingRecord> games = {game(0, 1, "64", "00")};
  std::vector<RoundScore> block = {{2, 30000, 0, 0, 0, 0}, {0, -30000, 0, 2, 0, 0}};
  roundFile(1, palvio::testing::roundFile(0, 0, games, block));
  roundFile(2, palvio::testing::roundFile(0, 0, games, block));
  field(2, 3);
  currentRecords(games);
  compute();
  // 30000 + 30000 + 64 is 60064, past the end of a 16-bit field. The sum stops at 32767; wrapped
  // round, it would turn negative and sink the leader in the tie-break.
  EXPECT_EQ(entry(0).discBalance, 32767);
  EXPECT_EQ(entry(1).discBalance, -32768);
  EXPECT_EQ(entry(0).points, 6);
}

}  // namespace
}  // namespace palvio::standings
