#include "reports/report_inputs.h"

#include <algorithm>

#include "core/data_files.h"
#include "core/round_file.h"
#include "reports/text_format.h"

namespace palvio::reports {

namespace {

std::string_view textUpToNul(const char* text, std::size_t limit, std::size_t width) {
  std::string_view whole(text, limit);
  return whole.substr(0, std::min(whole.find('\0'), width));
}

}  // namespace

std::string_view slotText(const core::EntrantName& name, std::size_t width) {
  return textUpToNul(name.text.data(), name.text.size() - 1, width);
}

int participantCount(const core::TournamentState& state) {
  const int entrants = core::tableEntrantCount(state);
  const int players = state.teamMode == core::TeamMode::kTeams ? 3 * entrants : entrants;
  return players - core::byePlayerCount(state.byeMode);
}

void appendReportHeading(std::string& out, const core::TournamentState& state) {
  const auto& name = state.tournamentName;
  out += textUpToNul(name.data(), name.size() - 1, name.size());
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
  records.erase(records.begin(), records.begin() + std::min(skipped, records.size()));
  return std::move(records);
}

ReportedRounds readReportedRounds(const core::TournamentState& state, platform::DataDir& files) {
  const platform::DataDir::NameListing listing(files);
  ReportedRounds rounds;
  for (int round = 1; round <= state.currentRound; ++round)
    rounds.push_back(readReportedGames(state, files, round));
  return rounds;
}

}  // namespace palvio::reports
