// The standings of one round after another (RunningStandings, as the site takes them) against
// computeStandings, which credits every meeting one at a time, on random tournaments: small
// fields that meet the same opponents again and again, team and individual, Swiss and round
// robin, records naming entrants outside the field or an entrant against itself, rounds that
// could not be read, withdrawals, and totals past the 16-bit fields.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/tournament_reading.h"
#include "fixtures/tournament_files.h"
#include "standings/standings.h"

namespace palvio::standings {
namespace {

class RandomTournament {
 public:
  explicit RandomTournament(unsigned seed) : random_(seed) {}

  core::Tournament make() {
    core::Tournament tournament;
    const bool teams = pick(0, 3) == 0;
    tournament.teamMode = teams ? core::TeamMode::kTeams : core::TeamMode::kIndividual;
    tournament.roundRobinMode =
        pick(0, 1) == 0 ? core::RoundRobinMode::kSwiss : core::RoundRobinMode::kTableColours;
    tournament.entrantCount =
        static_cast<std::int16_t>(pick(0, 5) == 0 ? pick(13, 40) : pick(1, 12));
    const int n = tournament.entrantCount;
    const int withdrawn = pick(0, 3);
    for (int w = 0; w < withdrawn && n > 0; ++w)
      tournament.withdrawals.entries[static_cast<std::size_t>(tournament.withdrawals.count++)] = {
          static_cast<std::int16_t>(pick(0, n - 1)), static_cast<std::int16_t>(pick(0, 30))};
    const int rounds = pick(1, 30);
    for (int round = 1; round <= rounds; ++round) {
      core::RoundOnFile held = core::parseRound(roundBytes(teams, n), tournament);
      held.readable = pick(0, 9) != 0;
      tournament.rounds.push_back(std::move(held));
    }
    tournament.lastRound = static_cast<std::int16_t>(rounds);
    return tournament;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  // Now and then outside the field, or the same entrant on both sides.
  int entrant(int n) {
    const int roll = pick(0, 19);
    return roll == 0 ? n : (roll == 1 ? -1 : pick(0, std::max(n - 1, 0)));
  }

  std::string disc() {
    if (pick(0, 19) == 0) return "..";
    const int discs = pick(0, 64);
    return {static_cast<char>('0' + discs / 10), static_cast<char>('0' + discs % 10)};
  }

  core::PairingRecord game(int n) {
    const int black = entrant(n);
    const int white = pick(0, 9) == 0 ? black : entrant(n);
    // Draws are common enough to matter for Sonneborn-Berger.
    const std::string blackDiscs = disc();
    const std::string whiteDiscs = pick(0, 3) == 0 ? blackDiscs : disc();
    return testing::game(black, white, blackDiscs, whiteDiscs);
  }

  // A whole record set (the boards after the matches in a team round) and a score block of
  // points as stored, at times far past what a round gives.
  std::string roundBytes(bool teams, int n) {
    std::vector<core::PairingRecord> records;
    const int matches = n / 2;
    for (int g = 0; g < (teams ? 4 * matches : matches); ++g) records.push_back(game(n));
    std::vector<core::RoundScore> scores;
    for (int e = 0; e < n; ++e) {
      const int points = pick(0, 29) == 0 ? pick(-3000, 20000) : pick(0, 3);
      scores.push_back({static_cast<std::int16_t>(points), static_cast<std::int16_t>(pick(-64, 64)),
                        0, static_cast<std::int16_t>(pick(0, 2)), 0, 0});
    }
    return testing::roundFile(teams ? 1 : 0, 0, records, scores);
  }

  std::mt19937 random_;
};

TEST(RunningStandingsTest, EveryRoundRanksAsComputingItFromTheStart) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    const core::Tournament tournament = RandomTournament(seed).make();
    RunningStandings running(tournament);
    for (int round = 1; round <= tournament.lastRound; ++round) {
      SCOPED_TRACE(round);
      RoundRecords records{};
      if (const core::RoundOnFile* held = tournament.round(round)) {
        const auto onFile = held->firstRecords(records.size());
        std::copy(onFile.begin(), onFile.end(), records.begin());
      }
      const Standings expected = computeStandings(tournament, round, records);
      const Standings got = running.after(tournament, round, records);
      ASSERT_EQ(got.byEntrant, expected.byEntrant);
      ASSERT_EQ(got.ranking, expected.ranking);
      ASSERT_EQ(got.roundScores, expected.roundScores);
      running.addEarlierRound(tournament.round(round));
    }
  }
}

}  // namespace
}  // namespace palvio::standings
