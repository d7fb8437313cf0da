/*
 * Builds a tournament in memory from its data files, each step relying on what earlier ones filled
 * in. The last round's header settles the team mode, which turns roster slots into entrants; those
 * and the withdrawals settle the field of each round, and only then can the round files be laid
 * out. A round that cannot be read keeps its place as an unreadable entry, so index r - 1 stays
 * round r.
 */
#include "core/tournament_reading.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/data_files.h"
#include "core/round_fields.h"
#include "core/round_file.h"
#include "core/withdrawals.h"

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
  // The clamp keeps the end iterator inside the roster whatever count was read.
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
  return bytes ? parseRound(*bytes, tournament, round) : unreadableRound();
}

// Palvio6.Dat, and the field cut back to the entrants of its last round when the late entry
// after it was not saved to the end: the withdrawal list, saved last, does not name them all.
void readRoundFields(Tournament& tournament, platform::DataDir& files) {
  const std::optional<std::string> bytes =
      files.readFileHead(kRoundFieldsFile, 2 * kMaxRounds).bytes();
  if (!bytes) return;
  tournament.roundFields = parseRoundFields(*bytes, tournament);
  // Rounds deleted since name nothing: the next pairing cuts them from the file.
  if (static_cast<int>(tournament.roundFields.size()) > tournament.lastRound)
    tournament.roundFields.resize(static_cast<std::size_t>(std::max<int>(tournament.lastRound, 0)));
  if (tournament.roundFields.empty()) return;
  // The last size kept is the field before the late entry. With 10 here and 12 entrants now,
  // entrants 10 and 11 must both be withdrawn by round 1; if either is not, the count goes back to
  // 10.
  const int before = tournament.roundFields.back();
  for (int entrant = before; entrant < tableEntrantCount(tournament); ++entrant)
    if (!isWithdrawnBy(tournament.withdrawals, entrant, 1)) {
      tournament.entrantCount = static_cast<std::int16_t>(before);
      return;
    }
}

}  // namespace

RoundOnFile parseRound(std::string_view bytes, const Tournament& tournament, int number) {
  const int n = roundEntrantCount(tournament, number);
  // Capped at the size of the pairing table, whatever the field size asks for.
  const int recordCount = std::min(roundRecordCount(n, tournament.teamMode), kPairingSlots);
  RoundFileContents contents = parseRoundFile(bytes, recordCount, n);
  RoundOnFile held;
  held.hasHeader = contents.hasHeader;
  held.teamMode = contents.teamMode;
  held.roundRobinMode = contents.roundRobinMode;
  held.recordCount = recordCount;
  // Follows the tournament's mode, not the one in this file's header, which is only kept in
  // held.teamMode. With 8 teams the deciding record is 4.
  held.decidingRecord = tournament.teamMode == TeamMode::kTeams ? n / 2 : 0;
  held.entrantCount = n;
  held.records = std::move(contents.records);
  held.scores = std::move(contents.scores);
  return held;
}

std::vector<RoundOnFile> readRounds(platform::DataDir& files, const Tournament& tournament,
                                    int lastRound) {
  const platform::DataDir::NameListing listing(files);
  std::vector<RoundOnFile> rounds;
  // readTournament passes -1 when there are no rounds; cast unchecked, that would ask reserve for
  // an enormous size.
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
  // When the roster file yields no count, entrantCount as it stands is taken as the number of
  // slots.
  const int slots = readRosterFile(tournament, files).value_or(tournament.entrantCount);
  // Searched by slots, because the team mode is not final yet; the matching byeMode is set at the
  // end, once it is.
  const bool byeFound = rosterHasBye(tournament, slots);
  readWithdrawalFile(tournament, files);
  tournament.forbidden = readForbiddenPairs(files);
  readWithdrawalTerms(tournament, files);
  // The last round file says whether the roster's slots are players or teams of four.
  std::optional<std::string> last;
  if (tournament.lastRound > 0) {
    last = readRoundFile(files, tournament.lastRound);
    // This parse serves only to get the modes. It uses the whole field, since neither the entrant
    // count nor the round fields are settled, so the same bytes are parsed again below.
    if (last) applyRoundModes(tournament, parseRound(*last, tournament));
  }
  // Must follow applyRoundModes: 24 slots are 24 players, or 6 teams. Slots short of a full team
  // are dropped by the division.
  tournament.entrantCount = static_cast<std::int16_t>(slots / slotsPerEntrant(tournament));
  // Needs the withdrawals, mode and entrant count set above, and must run before the rounds are
  // parsed, because roundEntrantCount takes each round's size from roundFields.
  readRoundFields(tournament, files);
  // Stops one short, as the last round's bytes are already in memory.
  tournament.rounds = readRounds(files, tournament, tournament.lastRound - 1);
  if (tournament.lastRound > 0)
    tournament.rounds.push_back(last ? parseRound(*last, tournament, tournament.lastRound)
                                     : unreadableRound());
  if (byeFound) tournament.byeMode = byeModeFor(tournament.teamMode);
  return tournament;
}

}  // namespace palvio::core
