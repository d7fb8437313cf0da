// Tournaments played through the program's own engines, for the site's tests and benchmark:
// the roster and withdrawal files, then round by round the pairing (the Berger tables or the
// Swiss engine, or a shuffle for fields no engine pairs for long), random disc scores and the
// round file with the score block the standings computation returns, as result entry stores
// it. Header-only; its users link the program's libraries.
#pragma once

#include "fixtures/tournament_value.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/records.h"
#include "core/tournament_state.h"
#include "pairing/pair_round.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "standings/board_players.h"
#include "standings/scored_games.h"
#include "standings/standings.h"

namespace palvio::testing {

struct TournamentPlan {
  std::string name = "Torneo di Natale - Città di Pavia";
  int entrants = 9;  // players or teams; an odd number of players gets the BYE
  bool teamMode = false;
  bool roundRobin = false;
  int rounds = 5;
  std::vector<core::WithdrawalEntry> withdrawals;  // beyond the BYE
  bool lastRoundUnplayed = false;                  // one more round paired, no results
  bool shuffledPairings = false;                   // random pairs instead of the engines
  std::vector<std::string> names;                  // the players' slots, in place of playerName
  unsigned seed = 7;
};

inline std::string playerName(int index) {
  static const char* const kFirst[] = {"Niccolò", "José",   "Anna",   "Luca",  "Zoë",    "Marco",
                                       "Chiara",  "Andrea", "Élodie", "Paolo", "Giulia", "Ugo"};
  static const char* const kLast[] = {"Rossi",  "Bianchi", "D'Amico", "Ferrari", "Gallo",
                                      "Romano", "Colombo", "Ricci",   "Marino",  "Greco"};
  return std::string(kFirst[index % 12]) + " " + kLast[(index / 12 + index) % 10] +
         (index >= 12 ? " " + std::to_string(index) : "");
}

inline core::EntrantName slotOf(const std::string& utf8) {
  core::EntrantName slot = core::blankEntrantName();
  const std::string text = platform::utf8ToCp437(utf8).substr(0, 29);
  std::copy(text.begin(), text.end(), slot.text.begin());
  return slot;
}

// The tournament is laid on a scratch disk that has no reason to fail.
inline void requireSaved(bool saved) {
  if (!saved) throw std::runtime_error("a file of the played tournament could not be saved");
}

inline void setDiscs(core::PairingRecord& record, int black, int white) {
  record.blackDiscs = {static_cast<char>('0' + black / 10), static_cast<char>('0' + black % 10),
                       '\0'};
  record.whiteDiscs = {static_cast<char>('0' + white / 10), static_cast<char>('0' + white % 10),
                       '\0'};
}

inline void shufflePairs(core::TournamentState& state, std::mt19937& random) {
  std::vector<int> order(static_cast<std::size_t>(state.entrantCount));
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t g = 0; g < static_cast<std::size_t>(state.entrantCount / 2); ++g) {
    state.pairings[g] = core::newPairingRecord(static_cast<std::int16_t>(order[2 * g]),
                                               static_cast<std::int16_t>(order[2 * g + 1]));
  }
}

// The state as it stands after the last round; the files are in `files`.
inline std::unique_ptr<core::TournamentState> playTournament(const TournamentPlan& plan,
                                                             platform::DataDir& files) {
  auto state = std::make_unique<core::TournamentState>();
  core::TournamentState& s = *state;
  std::mt19937 random(plan.seed);
  s.teamMode = plan.teamMode ? core::TeamMode::kTeams : core::TeamMode::kIndividual;
  s.roundRobinMode =
      plan.roundRobin ? core::RoundRobinMode::kTableColours : core::RoundRobinMode::kSwiss;
  s.tournamentName.fill(' ');
  s.tournamentName.back() = '\0';
  const std::string name = platform::utf8ToCp437(plan.name);
  std::copy(name.begin(), name.end(), s.tournamentName.begin());
  s.roster.fill(core::blankEntrantName());
  s.cycleStarts[0] = s.cycleStarts[1] = 1;
  int slots = 0;
  for (int e = 0; e < plan.entrants; ++e) {
    if (plan.teamMode) {
      s.roster[static_cast<std::size_t>(slots++)] =
          slotOf("Squadra " + std::string(1, static_cast<char>('A' + e)) + " & Co");
      for (int board = 0; board < 3; ++board)
        s.roster[static_cast<std::size_t>(slots++)] = slotOf(playerName(3 * e + board));
    } else {
      const auto given = static_cast<std::size_t>(e);
      s.roster[static_cast<std::size_t>(slots++)] =
          slotOf(given < plan.names.size() ? plan.names[given] : playerName(e));
    }
  }
  s.entrantCount = static_cast<std::int16_t>(plan.entrants);
  if (!plan.teamMode && plan.entrants % 2 != 0) {
    s.roster[static_cast<std::size_t>(slots++)] = core::byeEntrantName();
    s.withdrawals.entries[static_cast<std::size_t>(s.withdrawals.count++)] = {s.entrantCount, 0};
    ++s.entrantCount;
    s.byeMode = core::ByeMode::kByePlayer;
  }
  for (const core::WithdrawalEntry& entry : plan.withdrawals)
    s.withdrawals.entries[static_cast<std::size_t>(s.withdrawals.count++)] = entry;
  requireSaved(core::writeRosterFile(s, files, slots));
  requireSaved(core::writeWithdrawalFile(s, files));

  const int pairedRounds = plan.rounds + (plan.lastRoundUnplayed ? 1 : 0);
  for (int round = 1; round <= pairedRounds; ++round) {
    s.currentRound = s.lastRound = static_cast<std::int16_t>(round);
    for (core::PairingRecord& record : s.pairings) record = core::newPairingRecord(0, 0);
    if (plan.shuffledPairings) {
      shufflePairs(s, random);
    } else {
      const pairing::RoundPairing paired =
          pairing::pairRound(testing::roundsRead(s, files), pairing::currentRoundOf(s));
      pairing::assignTables(s, pairing::tablesWithRound(s, round, paired));
    }
    if (s.teamMode == core::TeamMode::kTeams) standings::rebuildBoardPlayers(s);
    requireSaved(core::saveCycleTable(s, files));
    if (round > plan.rounds) {
      requireSaved(core::writeRoundFile(s, files, round));
      s.resultsComplete = 0;
      break;
    }
    const standings::GameRange games = standings::scoredGames(s);
    for (int g = games.first; g < games.end; ++g) {
      const int black = std::uniform_int_distribution(0, 64)(random);
      const int white = std::uniform_int_distribution(0, 3)(random) == 0 ? black : 64 - black;
      setDiscs(s.pairings[static_cast<std::size_t>(g)], black, std::min(white, 64 - black));
    }
    const standings::Standings after =
        standings::computeStandings(testing::roundsRead(s, files), s.currentRound, s.pairings);
    requireSaved(core::writeRoundFile(s, files, round, after.roundScores));
    standings::assignStandings(s, after);
    s.resultsComplete = 1;
  }
  return state;
}

}  // namespace palvio::testing
