#include "session/load_tournament.h"

#include <algorithm>
#include <string_view>

#include "core/data_files.h"
#include "standings/scored_games.h"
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

// The round file of currentRound is `roundFile`, its modes already taken. A complete round
// brings its own standings; an unfinished one shows the standings after the round before, with
// its own records in `pairings` for result entry.
void settleCurrentRound(core::TournamentState& state, platform::DataDir& files,
                        std::string_view roundFile) {
  int recordsRead = takeRoundRecords(state, roundFile);
  if (standings::resultsEntered(state, recordsRead)) {
    state.resultsComplete = 1;
    standings::assignStandings(
        state, standings::computeStandings(state, state.currentRound, state.pairings, files));
    return;
  }
  state.resultsComplete = 0;
  const int previous = state.currentRound - 1;
  if (auto previousFile = core::readRoundFile(files, previous)) {
    // The round before's records as they would lie in `pairings`: over this round's.
    standings::RoundRecords records = state.pairings;
    const core::RoundFileContents contents = standings::parseEarlierRound(state, *previousFile);
    std::copy(contents.records.begin(), contents.records.end(), records.begin());
    standings::assignStandings(state, standings::computeStandings(state, previous, records, files));
  }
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
  state.unreadableRound =
      static_cast<std::int16_t>(core::firstUnreadableRound(files, 1, state.lastRound));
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
  state.resultsComplete = 1;
  if (auto roundFile = core::readRoundFile(files, round)) {
    applySteppedRoundModes(state, *roundFile);
    takeRoundRecords(state, *roundFile);
    standings::assignStandings(state,
                               standings::computeStandings(state, round, state.pairings, files));
  } else {
    // The Sonneborn-Berger goes too: back at round 0 the ranking must be the entrant order
    // again, so that pairing from there pairs round 1 anew.
    standings::assignStandings(state, standings::standingsWithoutGames(state, round));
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
