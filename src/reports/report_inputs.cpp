/*
 * Supplies the report builders with the player count, the heading and the games of each round. The
 * games come from the round files: one round is read and parsed, the team matches at its front are
 * dropped, and what remains is collected in round order.
 */
#include "reports/report_inputs.h"

#include <algorithm>

#include "core/data_files.h"
#include "core/round_file.h"
#include "reports/text_format.h"

namespace palvio::reports {

int participantCount(const core::TournamentState& state) {
  const int entrants = core::tableEntrantCount(state);
  // Three players count per team: 10 teams give 30 before the BYE's players are taken off.
  const int players = state.teamMode == core::TeamMode::kTeams ? 3 * entrants : entrants;
  return players - core::byePlayerCount(state.byeMode);
}

void appendReportHeading(std::string& out, const core::TournamentState& state) {
  // The name up to its NUL, never past its last byte, which is the name's terminator.
  const std::string_view name(state.tournamentName.data(), state.tournamentName.size() - 1);
  out += name.substr(0, name.find('\0'));
  out += "\r\n\r\nNumero Partecipanti : ";
  appendNumber(out, participantCount(state), 0);
  out += "\r\n\r\n";
}

std::optional<std::vector<core::PairingRecord>> readReportedGames(
    const core::TournamentState& state, platform::DataDir& files, int round) {
  auto bytes = core::readRoundFile(files, round);
  if (!bytes) return std::nullopt;
  const int n = core::tableEntrantCount(state);
  const bool team = state.teamMode == core::TeamMode::kTeams;
  auto contents = core::parseRoundFile(*bytes, core::roundRecordCount(n, state.teamMode), 0);
  auto& records = contents.records;
  // A team round's first n/2 records are the team matches, which the reports never list.
  const std::size_t skipped = team ? static_cast<std::size_t>(n / 2) : 0;
  // The min keeps the erase inside a file with fewer records than matches, which then yields an
  // empty list.
  records.erase(records.begin(),
                records.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, records.size())));
  // records is a reference into contents, so a plain return would copy the vector.
  return std::move(records);
}

ReportedRounds readReportedRounds(const core::TournamentState& state, platform::DataDir& files) {
  const platform::DataDir::NameListing listing(files);
  ReportedRounds rounds;
  // A round that cannot be read still pushes its nullopt, keeping index round - 1 valid for later
  // rounds.
  for (int round = 1; round <= state.currentRound; ++round)
    rounds.push_back(readReportedGames(state, files, round));
  return rounds;
}

}  // namespace palvio::reports
