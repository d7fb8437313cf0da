#include "standings/standings_round_score.h"

#include "core/withdrawals.h"

namespace palvio::standings {

namespace {

std::int16_t gamePoints(int balance) {
  return balance > 0 ? 2 : (balance == 0 ? 1 : 0);
}

int sign(int value) {
  return (value > 0) - (value < 0);
}

void scoreIndividualRound(const core::Tournament& tournament, int round,
                          const RoundRecords& records, std::vector<core::RoundScore>& work) {
  int n = static_cast<int>(work.size());
  std::vector<char> active(work.size());
  std::vector<int> difference(work.size(), 0);
  for (int i = 0; i < n; ++i)
    active[static_cast<std::size_t>(i)] = !core::isWithdrawnBy(tournament.withdrawals, i, round);
  for (int g = 0; g < n / 2; ++g) {
    const core::PairingRecord& game = records[static_cast<std::size_t>(g)];
    if (!inField(game.black, n) || !inField(game.white, n)) continue;
    int blackDifference = core::decodeGameResult(game).blackDifference();
    difference[static_cast<std::size_t>(game.black)] = blackDifference;
    difference[static_cast<std::size_t>(game.white)] = -blackDifference;
  }
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (!active[i]) continue;
    work[i].points = gamePoints(difference[i]);
    work[i].discBalance = static_cast<std::int16_t>(difference[i]);
  }
}

void scoreTeamRound(const RoundRecords& records, std::vector<core::RoundScore>& work) {
  int n = static_cast<int>(work.size());
  int matches = n / 2;
  for (int m = 0; m < matches; ++m) {
    const core::PairingRecord& match = records[static_cast<std::size_t>(m)];
    if (!inField(match.black, n) || !inField(match.white, n)) continue;
    int discs = 0;
    int balance = 0;
    for (int board = 0; board < 3; ++board) {
      const core::PairingRecord& game = records[static_cast<std::size_t>(matches + 3 * m + board)];
      // On board 2 the first team's player has white.
      int difference = board == 1 ? -core::decodeGameResult(game).blackDifference()
                                  : core::decodeGameResult(game).blackDifference();
      discs += difference;
      balance += 2 * sign(difference);
    }
    core::RoundScore& first = work[static_cast<std::size_t>(match.black)];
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
  int n = core::tableEntrantCount(tournament);
  std::vector<core::RoundScore> work(static_cast<std::size_t>(n), core::RoundScore{});
  if (tournament.teamMode == core::TeamMode::kTeams)
    scoreTeamRound(records, work);
  else
    scoreIndividualRound(tournament, round, records, work);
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
