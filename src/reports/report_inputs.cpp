#include "reports/report_inputs.h"

#include <algorithm>

#include "core/round_file.h"
#include "reports/text_format.h"
#include "standings/standings.h"

namespace palvio::reports {

int participantCount(const core::Tournament& state) {
  const int entrants = core::tableEntrantCount(state);
  const int players = state.teamMode == core::TeamMode::kTeams ? 3 * entrants : entrants;
  return players - core::byePlayerCount(state.byeMode);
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
  const int n = core::tableEntrantCount(state);
  // A team round's first n/2 records are the team matches, which the reports never list.
  const std::size_t skipped =
      state.teamMode == core::TeamMode::kTeams ? static_cast<std::size_t>(n / 2) : 0;
  const auto listed = static_cast<std::size_t>(core::roundRecordCount(n, state.teamMode));
  std::vector<ReportedRound> rounds;
  for (int round = 1; round <= reportedRoundCount(state); ++round) {
    const core::RoundOnFile* held = state.round(round);
    if (held == nullptr) continue;
    const auto records = held->firstRecords(listed);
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
