// What must hold of a tournament state whatever files it was loaded from: every count, mode,
// round and cycle within the range the program works with, every text ended inside its field,
// the ranking a permutation of the entrants, and a paired round using each entrant once.
//
// The checks return the first fault found as a sentence, or an empty string; they are shared
// by the damaged-file tests and the fuzz targets, so they use no test framework.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/tournament_state.h"

namespace palvio::reliability {

inline std::string outOfRange(const char* what, int value, int low, int high) {
  if (value >= low && value <= high) return {};
  return std::string(what) + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
         ".." + std::to_string(high);
}

// The entrants the state's tables work with: at most 300 players or 75 teams (300 slots).
inline int entrantLimit(const core::TournamentState& state) {
  return state.teamMode == core::TeamMode::kTeams ? core::kMaxPlayers / 4 : core::kMaxPlayers;
}

// Entries 0 .. n - 1 of `ranking` name each entrant 0 .. n - 1 once.
inline std::string rankingFault(const core::TournamentState& state) {
  const int n = std::clamp<int>(state.entrantCount, 0, core::kStandingsSlots);
  std::vector<char> seen(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    const int entrant = state.ranking[static_cast<std::size_t>(i)].entrant;
    if (entrant < 0 || entrant >= n || seen[static_cast<std::size_t>(entrant)] != 0)
      return "ranking place " + std::to_string(i) + " names entrant " + std::to_string(entrant);
    seen[static_cast<std::size_t>(entrant)] = 1;
  }
  return {};
}

inline std::string textFault(const core::TournamentState& state) {
  if (state.tournamentName.back() != '\0') return "the tournament name runs past its field";
  for (std::size_t i = 0; i < state.roster.size(); ++i)
    if (state.roster[i].text.back() != '\0')
      return "roster slot " + std::to_string(i) + " runs past its field";
  return {};
}

// The state as the menu works with it after loading or stepping through the rounds.
inline std::string stateFault(const core::TournamentState& state) {
  std::string fault;
  auto check = [&](std::string found) {
    if (fault.empty()) fault = std::move(found);
  };
  check(outOfRange("teamMode", static_cast<int>(state.teamMode), 0, 1));
  check(outOfRange("roundRobinMode", static_cast<int>(state.roundRobinMode), 0, 2));
  const int byeMode = core::byePlayerCount(state.byeMode);
  if (byeMode != 0 && byeMode != 1 && byeMode != 3)
    check("byeMode is " + std::to_string(byeMode) + ", not 0, 1 or 3");
  check(outOfRange("entrantCount", state.entrantCount, 0, entrantLimit(state)));
  check(outOfRange("lastRound", state.lastRound, 0, core::kMaxRounds));
  check(outOfRange("currentRound", state.currentRound, 0, state.lastRound));
  check(outOfRange("resultsComplete", state.resultsComplete, 0, 1));
  check(outOfRange("currentCycle", state.currentCycle, 1, core::kMaxCycles));
  check(outOfRange("latest cycle", state.cycleStarts[0], 1, core::kMaxCycles));
  check(outOfRange("withdrawal count", state.withdrawals.count, 0, core::kMaxWithdrawals));
  check(outOfRange("unreadableRound", state.unreadableRound(), 0, state.lastRound));
  check(textFault(state));
  check(rankingFault(state));
  return fault;
}

// pairings[0 .. n/2 - 1] of a round just paired: black and white within the field, nobody twice.
inline std::string pairedRoundFault(const core::TournamentState& state) {
  const int n = std::clamp<int>(state.entrantCount, 0, entrantLimit(state));
  std::vector<char> seen(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n / 2; ++i) {
    const core::PairingRecord& record = state.pairings[static_cast<std::size_t>(i)];
    for (int entrant : {static_cast<int>(record.black), static_cast<int>(record.white)}) {
      if (entrant < 0 || entrant >= n || seen[static_cast<std::size_t>(entrant)] != 0)
        return "paired game " + std::to_string(i) + " names entrant " + std::to_string(entrant);
      seen[static_cast<std::size_t>(entrant)] = 1;
    }
  }
  return {};
}

}  // namespace palvio::reliability
