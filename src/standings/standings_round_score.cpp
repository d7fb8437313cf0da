/*
 * Turns one round's records into a score per entrant. scoreRound makes a zeroed score for each,
 * lets the team or the individual scoring fill in points and disc balance, then goes over the
 * pairings again to give each side the other's points. That pass comes last because it copies
 * points that must be final by then. Entrant numbers are checked against the field before they
 * serve as indexes.
 */
#include "standings/standings_round_score.h"

#include "core/withdrawals.h"

namespace palvio::standings {

namespace {

// Only the sign counts: match balances of 2 and 6 both give 2 points.
std::int16_t gamePoints(int balance) {
  return balance > 0 ? 2 : (balance == 0 ? 1 : 0);
}

// An entrant out for the round scores the points its withdrawal gives whatever its record
// says; one not out and without a game counts a draw.
void scoreIndividualRound(const core::Tournament& tournament, int round,
                          const RoundRecords& records, std::vector<core::RoundScore>& work) {
  int n = static_cast<int>(work.size());
  std::vector<int> outcome(work.size(), 0);
  std::vector<int> difference(work.size(), 0);
  for (int g = 0; g < n / 2; ++g) {
    const core::PairingRecord& game = records[static_cast<std::size_t>(g)];
    if (!inField(game.black, n) || !inField(game.white, n)) continue;
    const core::GameResult result = core::decodeGameResult(game);
    const auto black = static_cast<std::size_t>(game.black);
    const auto white = static_cast<std::size_t>(game.white);
    difference[black] = result.blackDifference();
    difference[white] = -result.blackDifference();
    outcome[black] = result.blackOutcome();
    outcome[white] = result.whiteOutcome();
  }
  for (int i = 0; i < n; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // Tested after the games are read, so a result recorded for an entrant that is out is dropped;
    // its disc balance keeps the 0 scoreRound gave it.
    if (core::isWithdrawnBy(tournament.withdrawals, i, round)) {
      work[index].points =
          static_cast<std::int16_t>(core::pointsWhileOut(tournament.withdrawals, i, round));
      continue;
    }
    work[index].points = gamePoints(outcome[index]);
    work[index].discBalance = static_cast<std::int16_t>(difference[index]);
  }
}

// The first n / 2 records are the matches, and three boards for each follow: with 8 teams, match 1
// has its boards at 4 + 3 * 1 = 7, 8 and 9.
void scoreTeamRound(const RoundRecords& records, std::vector<core::RoundScore>& work) {
  int n = static_cast<int>(work.size());
  int matches = n / 2;
  for (int m = 0; m < matches; ++m) {
    const core::PairingRecord& match = records[static_cast<std::size_t>(m)];
    if (!inField(match.black, n) || !inField(match.white, n)) continue;
    int discs = 0;
    int balance = 0;
    for (int board = 0; board < 3; ++board) {
      const core::GameResult result =
          core::decodeGameResult(records[static_cast<std::size_t>(matches + 3 * m + board)]);
      // On board 2 the first team's player has white. A board neither side played counts for
      // neither team.
      const bool firstIsBlack = board != 1;
      // Both sums are kept from the first team's side, hence the swapped signs on board 2.
      discs += firstIsBlack ? result.blackDifference() : -result.blackDifference();
      balance += firstIsBlack ? result.blackOutcome() - result.whiteOutcome()
                              : result.whiteOutcome() - result.blackOutcome();
    }
    core::RoundScore& first = work[static_cast<std::size_t>(match.black)];
    // Boards decide, not discs: two won by 2 and one lost by 20 give a balance of 2 + 2 - 2 = 2,
    // so 2 points with a disc balance of -16.
    first.points = gamePoints(balance);
    first.discBalance = static_cast<std::int16_t>(discs);
    core::RoundScore& second = work[static_cast<std::size_t>(match.white)];
    second.points = gamePoints(-balance);
    second.discBalance = static_cast<std::int16_t>(-discs);
  }
}

}  // namespace

bool inField(int entrant, int entrantCount) {
  return entrant >= 0 && entrant < entrantCount;
}

std::vector<core::RoundScore> scoreRound(const core::Tournament& tournament, int round,
                                         const RoundRecords& records) {
  int n = core::roundEntrantCount(tournament, round);
  std::vector<core::RoundScore> work(static_cast<std::size_t>(n), core::RoundScore{});
  if (tournament.teamMode == core::TeamMode::kTeams)
    scoreTeamRound(records, work);
  else
    scoreIndividualRound(tournament, round, records, work);
  // Team matches also fill the first n / 2 records, so one loop serves both modes. An entrant
  // without a pairing keeps opponentPoints at 0.
  for (int g = 0; g < n / 2; ++g) {
    const core::PairingRecord& game = records[static_cast<std::size_t>(g)];
    if (!inField(game.black, n) || !inField(game.white, n)) continue;
    work[static_cast<std::size_t>(game.black)].opponentPoints =
        work[static_cast<std::size_t>(game.white)].points;
    work[static_cast<std::size_t>(game.white)].opponentPoints =
        work[static_cast<std::size_t>(game.black)].points;
  }
  return work;
}

}  // namespace palvio::standings
