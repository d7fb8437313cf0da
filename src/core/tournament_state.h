// The one record of a running tournament, owned by the interactive run and passed by
// reference to every screen and computation (docs/file_formats.md for the files behind it).
//
// Tables have the sizes of the file formats; every index read from a file is checked against
// them before use. entrantCount counts entrants: players, or teams in team mode; the roster
// slots they take are counted by slotCount (4 per team).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/forbidden_pairs.h"
#include "core/records.h"
#include "core/round_on_file.h"

namespace palvio::core {

inline constexpr int kRosterSlots = 307;
inline constexpr int kPairingSlots = 152;
inline constexpr int kStandingsSlots = 307;
inline constexpr int kMaxWithdrawals = 99;
inline constexpr int kCycleWords = 50;
inline constexpr int kMaxCycles = 49;
inline constexpr int kMaxRounds = 999;
inline constexpr int kNameSlots = 2000;
inline constexpr int kMaxPlayers = 300;
inline constexpr int kMaxTeams = 40;
inline constexpr int kTournamentNameSize = 70;

// What Palvio5.Dat adds to a withdrawal: the round the entrant came back in (0 while out), and
// the points of each round it covered (0; a draw's 1 for a round the entrant asked to miss).
struct WithdrawalTerms {
  std::int16_t returnRound = 0;
  std::int16_t roundPoints = 0;

  friend bool operator==(const WithdrawalTerms&, const WithdrawalTerms&) = default;
};

// Count in slot 0 (with a second word always 0), then up to 99 entries in order of withdrawal;
// terms[i] belongs to entries[i].
struct WithdrawalList {
  std::int16_t count = 0;
  std::array<WithdrawalEntry, kMaxWithdrawals> entries{};
  std::array<WithdrawalTerms, kMaxWithdrawals> terms{};

  friend bool operator==(const WithdrawalList&, const WithdrawalList&) = default;
};

enum class TeamMode : std::int16_t { kIndividual = 0, kTeams = 1 };

// A round robin plays its legs alternately with the colours of the table and reversed; it
// starts with the table's colours.
enum class RoundRobinMode : std::int16_t { kSwiss = 0, kTableColours = 1, kReversedColours = 2 };

// Whether the field has a BYE entrant; the value is its number of players (a BYE team fields
// three boards), which the count of participants leaves out.
enum class ByeMode : std::int16_t { kNone = 0, kByePlayer = 1, kByeTeam = 3 };

inline int byePlayerCount(ByeMode mode) {
  return static_cast<int>(mode);
}

// The mode of a field whose BYE entrant has been found.
inline ByeMode byeModeFor(TeamMode teamMode) {
  return teamMode == TeamMode::kTeams ? ByeMode::kByeTeam : ByeMode::kByePlayer;
}

// The tournament as its files hold it, read once at loading: the name and modes, the roster,
// the withdrawals, the cycle table and every round on file. The pairing history, the
// standings, the reports and the site are all computed from it; a command that saves replaces
// it only once its files are stored.
struct Tournament {
  std::array<char, kTournamentNameSize> tournamentName{};
  TeamMode teamMode = TeamMode::kIndividual;
  // The leg of the round shown in a round robin; stepping to another round takes that round's.
  RoundRobinMode roundRobinMode = RoundRobinMode::kSwiss;
  ByeMode byeMode = ByeMode::kNone;
  std::int16_t entrantCount = 1;
  // The rounds on file: Turno.001 .. Turno.lastRound.
  std::int16_t lastRound = 0;
  std::array<std::int16_t, kCycleWords> cycleStarts{};
  std::array<EntrantName, kRosterSlots> roster{};
  WithdrawalList withdrawals;
  // The pairs and groups the Swiss engine must not pair (Palvio4.Dat).
  ForbiddenPairs forbidden;
  // rounds[r - 1] is round r as read at loading; a round that could not be read is there,
  // marked unreadable. Fewer than lastRound when the rounds were never read (a value built by
  // hand): the missing ones count as rounds without games.
  std::vector<RoundOnFile> rounds;
  // The entrants of rounds 1 .. roundFields.size(), played before the field last grew by a late
  // entry (Palvio6.Dat); the later rounds are played by the whole field.
  std::vector<std::int16_t> roundFields;

  // Round r (1-based) as read, or nullptr when it is not held or could not be read.
  const RoundOnFile* round(int r) const;
  // The last round whose results are confirmed: the reports cover the rounds up to it.
  int lastConfirmedRound() const;
  // The first round held that could not be read (0: none). Pairing after it would pair
  // without that round's games, so the menu holds pairing back.
  int unreadableRound() const;

  friend bool operator==(const Tournament&, const Tournament&) = default;
};

// What the session shows and edits over the tournament: the round on screen, its records as
// they are typed, and its standings.
struct TournamentState : Tournament {
  std::int16_t currentRound = 0;
  // The round shown has its results confirmed (at round 0: the field has been confirmed).
  // Pairing the next round is offered only then.
  std::int16_t resultsComplete = 0;
  // The director would not go on after an impossible round: the tournament stays at the round
  // shown, and neither pairing nor a withdrawal is offered until another round is shown or
  // this one's results are confirmed again.
  bool pairingDeclined = false;
  // The cycle of the round shown.
  std::int16_t currentCycle = 1;
  // The records of the round shown, as result entry edits them.
  std::array<PairingRecord, kPairingSlots> pairings{};
  std::array<StandingsEntry, kStandingsSlots> standings{};
  std::array<StandingsEntry, kStandingsSlots> ranking{};

  Tournament& tournament() { return *this; }
  const Tournament& tournament() const { return *this; }

  friend bool operator==(const TournamentState&, const TournamentState&) = default;
};

// A team takes four consecutive roster slots: its name, then the players of boards 1 to 3.
inline constexpr int kSlotsPerTeam = 4;

inline int slotsPerEntrant(TeamMode teamMode) {
  return teamMode == TeamMode::kTeams ? kSlotsPerTeam : 1;
}
inline int slotsPerEntrant(const Tournament& state) {
  return slotsPerEntrant(state.teamMode);
}
// The roster slots the entrants take (entrantCount as it stands, unchecked).
inline int slotCount(const Tournament& state) {
  return state.entrantCount * slotsPerEntrant(state);
}
// The first slot of an entrant: the player's own, or the team's name.
inline int firstSlotOf(const Tournament& state, int entrant) {
  return entrant * slotsPerEntrant(state);
}
inline int teamSlot(int team) {
  return kSlotsPerTeam * team;
}
// The slot of board 1, 2 or 3 of a team.
inline int boardSlot(int team, int board) {
  return teamSlot(team) + board;
}
inline int teamOfSlot(int slot) {
  return slot / kSlotsPerTeam;
}

// entrantCount as far as the tables can hold it: at most 300 entrants, or 76 teams (a team
// round has two records per team in the 152 of `pairings`); never below 0.
inline int tableEntrantCount(const Tournament& state) {
  int limit = state.teamMode == TeamMode::kTeams ? kPairingSlots / 2 : kMaxPlayers;
  int count = state.entrantCount;
  return count < 0 ? 0 : (count > limit ? limit : count);
}

// The entrants round `round` was (or is to be) played by: the field it was paired in, within
// the tables; a round after the last late entry has the whole field.
int roundEntrantCount(const Tournament& state, int round);

// Whether the entrant's first slot holds the BYE. A field grown by late entries may have more
// than one, each keeping its number.
bool isByeEntrant(const Tournament& state, int entrant);

}  // namespace palvio::core
