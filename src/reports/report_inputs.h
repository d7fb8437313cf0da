// What both text reports take from the tournament: the heading they share, the roster slots of
// the entrants, the rounds they cover and the ranking after them.
//
// Entrant numbers come from round files and may be anything; isEntrantSlot() tells which
// ones name a roster slot of this tournament, and the reports leave out a game that names any
// other.
#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::reports {

// Roster slots taken by the entrants: entrantCount, four per team in team mode, within the
// roster.
// Inline: every game line of both reports asks.
inline int entrantSlots(const core::Tournament& state) {
  const int entrants = core::tableEntrantCount(state);
  return std::min(entrants * core::slotsPerEntrant(state), core::kRosterSlots);
}
inline bool isEntrantSlot(const core::Tournament& state, int slot) {
  return slot >= 0 && slot < entrantSlots(state);
}

// The players of the count line: the entrants but the BYEs, three per team.
int participantCount(const core::Tournament& state);

// The title "%s\r\n\r\n" and "Numero Partecipanti : %d\r\n\r\n" that open both reports.
void appendReportHeading(std::string& out, const core::Tournament& state);

// The rounds the reports cover: every round up to the last one whose results are confirmed.
int reportedRoundCount(const core::Tournament& state);

// The games a report lists for one round: the entrantCount/2 game records of an individual
// round, or the board records after the team matches of a team round; as many of them as the
// file holds.
struct ReportedRound {
  int number = 0;
  std::span<const core::PairingRecord> games;
};
// The reported rounds the tournament holds; a round that could not be read is left out.
std::vector<ReportedRound> reportedRounds(const core::Tournament& state);

// The ranking after the last reported round (the entrant order before any round).
std::vector<core::StandingsEntry> reportedRanking(const core::Tournament& state);

}  // namespace palvio::reports
