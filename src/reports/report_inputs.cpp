#include "reports/report_inputs.h"

#include <algorithm>

#include "reports/text_format.h"
#include "standings/standings.h"

namespace palvio::reports {

int participantCount(const core::Tournament& state) {
  int entrants = 0;
  // A field grown by late entries may hold more than one BYE.
  for (int entrant = 0; entrant < core::tableEntrantCount(state); ++entrant)
    entrants += core::isByeEntrant(state, entrant) ? 0 : 1;
  return state.teamMode == core::TeamMode::kTeams ? 3 * entrants : entrants;
}

void appendReportHeading(std::string& out, const core::Tournament& state) {
  // The name up to its NUL, never past its last byte, which is the name's terminator.
  const std::string_view name(state.tournamentName.data(), state.tournamentName.size() - 1);
  out += name.substr(0, name.find('\0'));
  out += "\r\n\r\nNumero Partecipanti : ";
  appendNumber(out, participantCount(state), 0);
  out += "\r\n\r\n";
}

int reportedRoundCount(const core::Tournament& state) {
  return state.lastConfirmedRound();
}

std::vector<ReportedRound> reportedRounds(const core::Tournament& state) {
  std::vector<ReportedRound> rounds;
  for (int round = 1; round <= reportedRoundCount(state); ++round) {
    const core::RoundOnFile* held = state.round(round);
    if (held == nullptr) continue;
    // A team round's first n/2 records are the team matches, which the reports never list.
    const std::size_t skipped =
        state.teamMode == core::TeamMode::kTeams ? static_cast<std::size_t>(held->pairCount()) : 0;
    const auto records = held->firstRecords(static_cast<std::size_t>(held->recordCount));
    rounds.push_back({round, records.subspan(std::min(skipped, records.size()))});
  }
  return rounds;
}

std::vector<core::StandingsEntry> reportedRanking(const core::Tournament& state) {
  const int round = reportedRoundCount(state);
  return round == 0 ? standings::standingsWithoutGames(state, 0).ranking
                    : standings::standingsAfterRound(state, round).ranking;
}

}  // namespace palvio::reports
