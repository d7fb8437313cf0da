#include "session/load_tournament.h"

#include <algorithm>
#include <string_view>

#include "core/data_files.h"
#include "standings/standings.h"

namespace palvio::session {

namespace {

// The entrants' slots and the two that deleting an entrant copies past the end of the list.
constexpr int kBlankSlotsAtStart = core::kMaxPlayers + 2;

void resetState(core::TournamentState& state) {
  state.entrantCount = 1;
  state.resultsComplete = 0;
  state.byeMode = core::ByeMode::kNone;
  state.withdrawals = core::WithdrawalList{};
  state.currentCycle = 1;
  state.cycleStarts.fill(0);
  state.cycleStarts[0] = 1;
  state.cycleStarts[1] = 1;
  state.tournamentName.fill(' ');
  state.tournamentName.back() = '\0';
  std::fill_n(state.roster.begin(), kBlankSlotsAtStart, core::blankEntrantName());
  for (int i = 0; i < core::kMaxPlayers; ++i) {
    state.standings[static_cast<std::size_t>(i)] = core::StandingsEntry{};
    state.ranking[static_cast<std::size_t>(i)].entrant = static_cast<std::int16_t>(i);
  }
}

bool rosterHasBye(const core::TournamentState& state, int slotCount) {
  auto slots = state.roster.begin() + std::clamp<int>(slotCount, 0, core::kRosterSlots);
  return std::any_of(state.roster.begin(), slots, core::isByeEntry);
}

// One record stands for the whole round: the first game, or in team mode the first board,
// since result entry never stores a round with some results missing. A round file too short
// to hold that record has no results.
bool resultsEntered(const core::TournamentState& state, int recordsRead) {
  int decidingRecord =
      state.teamMode == core::TeamMode::kTeams ? core::tableEntrantCount(state) / 2 : 0;
  return decidingRecord < recordsRead &&
         state.pairings[static_cast<std::size_t>(decidingRecord)].blackDiscs[0] != '.';
}

// The round file of currentRound is `roundFile`, its modes already taken. A complete round
// brings its own standings; an unfinished one shows the standings after the round before, with
// its own records in `pairings` for result entry.
void settleCurrentRound(core::TournamentState& state, platform::DataDir& files,
                        std::string_view roundFile) {
  int recordsRead = takeRoundRecords(state, roundFile);
  if (resultsEntered(state, recordsRead)) {
    state.resultsComplete = 1;
    standings::computeStandings(state, files);
    return;
  }
  state.resultsComplete = 0;
  --state.currentRound;
  if (readRoundRecords(state, files, state.currentRound)) standings::computeStandings(state, files);
  ++state.currentRound;
  takeRoundRecords(state, roundFile);
}

bool cycleInTable(int cycle) {
  return cycle >= 1 && cycle <= core::kMaxCycles;
}

// Stepping to another round takes its round-robin leg. Its teamMode must agree with the one the
// last round gave at loading, in which entrantCount counts; a round file that says otherwise
// comes from another tournament, and taking its word would read a count of players as teams.
void applySteppedRoundModes(core::TournamentState& state, std::string_view roundFile) {
  const core::TeamMode teamMode = state.teamMode;
  applyRoundModes(state, roundFile);
  state.teamMode = teamMode;
}

}  // namespace

void loadTournament(core::TournamentState& state, platform::DataDir& files) {
  const platform::DataDir::NameListing listing(files);
  files.removeStaleTemporaries();
  resetState(state);
  readCycleTable(state, files);
  state.lastRound = state.currentRound = static_cast<std::int16_t>(core::countRoundFiles(files));
  state.unreadableRound = static_cast<std::int16_t>(core::firstUnreadableRound(files, 1, state.lastRound));
  const int slots = readRosterFile(state, files).value_or(state.entrantCount);
  bool byeFound = rosterHasBye(state, slots);
  readWithdrawalFile(state, files);
  auto roundFile = core::readRoundFile(files, state.currentRound);
  // The last round file says whether the roster's slots are players or teams of four.
  if (roundFile) applyRoundModes(state, *roundFile);
  state.entrantCount = static_cast<std::int16_t>(slots / core::slotsPerEntrant(state));
  if (roundFile) settleCurrentRound(state, files, *roundFile);
  if (byeFound) state.byeMode = core::byeModeFor(state.teamMode);
  state.currentRound = state.lastRound;
}

void stepToPreviousRound(core::TournamentState& state, platform::DataDir& files) {
  if (state.currentRound <= 0) return;
  int round = --state.currentRound;
  if (round > 1 && cycleInTable(state.currentCycle) && state.currentCycle > 1 &&
      state.cycleStarts[static_cast<std::size_t>(state.currentCycle)] > round)
    --state.currentCycle;
  // The Sonneborn-Berger goes too: back at round 0 the ranking must be the entrant order again,
  // so that pairing from there pairs round 1 anew.
  for (int i = 0; i < core::tableEntrantCount(state); ++i)
    state.standings[static_cast<std::size_t>(i)] = core::StandingsEntry{};
  state.resultsComplete = 1;
  if (auto roundFile = core::readRoundFile(files, round)) {
    applySteppedRoundModes(state, *roundFile);
    takeRoundRecords(state, *roundFile);
    standings::computeStandings(state, files);
  } else {
    standings::rankStandings(state);
  }
}

void stepToNextRound(core::TournamentState& state, platform::DataDir& files) {
  if (state.currentRound >= state.lastRound) return;
  int round = ++state.currentRound;
  if (cycleInTable(state.currentCycle) && state.currentCycle < core::kMaxCycles) {
    std::int16_t nextStart = state.cycleStarts[static_cast<std::size_t>(state.currentCycle + 1)];
    if (nextStart != 0 && nextStart <= round) ++state.currentCycle;
  }
  if (auto roundFile = core::readRoundFile(files, round)) {
    applySteppedRoundModes(state, *roundFile);
    settleCurrentRound(state, files, *roundFile);
  }
}

}  // namespace palvio::session
