// What both text reports take from the tournament: the heading they share, the roster slots of
// the entrants, and the games of a round as read from its round file.
//
// Entrant numbers come from round files and may be anything; isEntrantSlot() tells which
// ones name a roster slot of this tournament, and the reports leave out a game that names any
// other.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::reports {

// Roster slots taken by the entrants: entrantCount, four per team in team mode, within the
// roster.
// Inline: every game line of both reports asks.
inline int entrantSlots(const core::TournamentState& state) {
  const int entrants = core::tableEntrantCount(state);
  return std::min(entrants * core::slotsPerEntrant(state), core::kRosterSlots);
}
inline bool isEntrantSlot(const core::TournamentState& state, int slot) {
  return slot >= 0 && slot < entrantSlots(state);
}

// The players of the count line: entrantCount, or three per team, less the BYE's players.
int participantCount(const core::TournamentState& state);

// The title "%s\r\n\r\n" and "Numero Partecipanti : %d\r\n\r\n" that open both reports.
void appendReportHeading(std::string& out, const core::TournamentState& state);

// The games a report lists for a round: the entrantCount/2 game records of an individual round,
// or the board records after the team matches of a team round; as many of them as the file
// holds. nullopt when the round file does not open.
std::optional<std::vector<core::PairingRecord>> readReportedGames(
    const core::TournamentState& state, platform::DataDir& files, int round);

// The reported games of rounds 1 to currentRound (entry r − 1 for round r), each round file
// read once, so that both reports can be built from one reading.
using ReportedRounds = std::vector<std::optional<std::vector<core::PairingRecord>>>;
ReportedRounds readReportedRounds(const core::TournamentState& state, platform::DataDir& files);

}  // namespace palvio::reports
