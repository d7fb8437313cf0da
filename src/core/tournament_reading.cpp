#include "core/tournament_reading.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/data_files.h"
#include "core/round_file.h"

namespace palvio::core {

namespace {

// The entrants' slots and the two that deleting an entrant copies past the end of the list.
constexpr int kBlankSlotsAtStart = kMaxPlayers + 2;

Tournament newTournament(TeamMode teamMode, RoundRobinMode roundRobinMode) {
  Tournament tournament;
  tournament.teamMode = teamMode;
  tournament.roundRobinMode = roundRobinMode;
  tournament.cycleStarts[0] = 1;
  tournament.cycleStarts[1] = 1;
  tournament.tournamentName.fill(' ');
  tournament.tournamentName.back() = '\0';
  std::fill_n(tournament.roster.begin(), kBlankSlotsAtStart, blankEntrantName());
  return tournament;
}

bool rosterHasBye(const Tournament& tournament, int slotCount) {
  auto slots = tournament.roster.begin() + std::clamp<int>(slotCount, 0, kRosterSlots);
  return std::any_of(tournament.roster.begin(), slots, isByeEntry);
}

RoundOnFile unreadableRound() {
  RoundOnFile round;
  round.readable = false;
  return round;
}

RoundOnFile readRound(platform::DataDir& files, int round, const Tournament& tournament) {
  const std::optional<std::string> bytes = readRoundFile(files, round);
  return bytes ? parseRound(*bytes, tournament) : unreadableRound();
}

}  // namespace

RoundOnFile parseRound(std::string_view bytes, const Tournament& tournament) {
  const int n = tableEntrantCount(tournament);
  const int recordCount = std::min(roundRecordCount(n, tournament.teamMode), kPairingSlots);
  RoundFileContents contents = parseRoundFile(bytes, recordCount, n);
  RoundOnFile round;
  round.hasHeader = contents.hasHeader;
  round.teamMode = contents.teamMode;
  round.roundRobinMode = contents.roundRobinMode;
  round.recordCount = recordCount;
  round.decidingRecord = tournament.teamMode == TeamMode::kTeams ? n / 2 : 0;
  round.records = std::move(contents.records);
  round.scores = std::move(contents.scores);
  return round;
}

std::vector<RoundOnFile> readRounds(platform::DataDir& files, const Tournament& tournament,
                                    int lastRound) {
  const platform::DataDir::NameListing listing(files);
  std::vector<RoundOnFile> rounds;
  rounds.reserve(static_cast<std::size_t>(std::max(lastRound, 0)));
  for (int round = 1; round <= lastRound; ++round)
    rounds.push_back(readRound(files, round, tournament));
  return rounds;
}

Tournament readTournament(platform::DataDir& files, TeamMode teamMode,
                          RoundRobinMode roundRobinMode) {
  const platform::DataDir::NameListing listing(files);
  Tournament tournament = newTournament(teamMode, roundRobinMode);
  readCycleTable(tournament, files);
  tournament.lastRound = static_cast<std::int16_t>(countRoundFiles(files));
  const int slots = readRosterFile(tournament, files).value_or(tournament.entrantCount);
  const bool byeFound = rosterHasBye(tournament, slots);
  readWithdrawalFile(tournament, files);
  tournament.forbidden = readForbiddenPairs(files);
  readWithdrawalTerms(tournament, files);
  // The last round file says whether the roster's slots are players or teams of four.
  std::optional<std::string> last;
  if (tournament.lastRound > 0) {
    last = readRoundFile(files, tournament.lastRound);
    if (last) applyRoundModes(tournament, parseRound(*last, tournament));
  }
  tournament.entrantCount = static_cast<std::int16_t>(slots / slotsPerEntrant(tournament));
  tournament.rounds = readRounds(files, tournament, tournament.lastRound - 1);
  if (tournament.lastRound > 0)
    tournament.rounds.push_back(last ? parseRound(*last, tournament) : unreadableRound());
  if (byeFound) tournament.byeMode = byeModeFor(tournament.teamMode);
  return tournament;
}

}  // namespace palvio::core
