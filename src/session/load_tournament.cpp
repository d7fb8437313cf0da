#include "session/load_tournament.h"

#include <algorithm>

#include "core/data_files.h"
#include "core/tournament_reading.h"
#include "standings/standings.h"

namespace palvio::session {

namespace {

// What is shown before any round is settled: every entrant at 0, in entrant order.
void resetShownRound(core::TournamentState& state) {
  state.resultsComplete = 0;
  state.pairingDeclined = false;
  state.currentCycle = state.cycleStarts[0];
  for (int i = 0; i < core::kMaxPlayers; ++i) {
    state.standings[static_cast<std::size_t>(i)] = core::StandingsEntry{};
    state.ranking[static_cast<std::size_t>(i)].entrant = static_cast<std::int16_t>(i);
  }
}

// Round currentRound is `round`, its modes already taken. A complete round brings its own
// standings; an unfinished one shows the standings after the round before, with its own records
// in `pairings` for result entry.
void settleCurrentRound(core::TournamentState& state, const core::RoundOnFile& round) {
  takeRoundRecords(state, round);
  if (round.resultsConfirmed()) {
    state.resultsComplete = 1;
    standings::assignStandings(
        state, standings::computeStandings(state, state.currentRound, state.pairings));
    return;
  }
  state.resultsComplete = 0;
  const int previous = state.currentRound - 1;
  if (const core::RoundOnFile* previousRound = state.round(previous)) {
    // The round before's records as they would lie in `pairings`: over this round's.
    standings::RoundRecords records = state.pairings;
    const auto earlier = previousRound->firstRecords(records.size());
    std::copy(earlier.begin(), earlier.end(), records.begin());
    standings::assignStandings(state, standings::computeStandings(state, previous, records));
  }
}

bool cycleInTable(int cycle) {
  return cycle >= 1 && cycle <= core::kMaxCycles;
}

// Stepping to another round takes its round-robin leg. Its teamMode must agree with the one the
// last round gave at loading, in which entrantCount counts; a round file that says otherwise
// comes from another tournament, and taking its word would read a count of players as teams.
void applySteppedRoundModes(core::TournamentState& state, const core::RoundOnFile& round) {
  const core::TeamMode teamMode = state.teamMode;
  applyRoundModes(state, round);
  state.teamMode = teamMode;
}

// A round the tournament has on file but could not read.
bool unreadable(const core::TournamentState& state, int round) {
  return round >= 1 && round <= static_cast<int>(state.rounds.size()) &&
         state.round(round) == nullptr;
}

}  // namespace

void loadTournament(core::TournamentState& state, platform::DataDir& files) {
  files.removeStaleTemporaries();
  state.tournament() = core::readTournament(files, state.teamMode, state.roundRobinMode);
  showLastRound(state);
}

void showLastRound(core::TournamentState& state) {
  resetShownRound(state);
  state.currentRound = state.lastRound;
  if (const core::RoundOnFile* last = state.round(state.lastRound))
    settleCurrentRound(state, *last);
}

int stepToPreviousRound(core::TournamentState& state) {
  if (state.currentRound <= 0) return 0;
  const int round = state.currentRound - 1;
  if (unreadable(state, round)) return round;
  state.currentRound = static_cast<std::int16_t>(round);
  state.pairingDeclined = false;
  if (round > 1 && cycleInTable(state.currentCycle) && state.currentCycle > 1 &&
      state.cycleStarts[static_cast<std::size_t>(state.currentCycle)] > round)
    --state.currentCycle;
  state.resultsComplete = 1;
  if (const core::RoundOnFile* shown = state.round(round)) {
    applySteppedRoundModes(state, *shown);
    takeRoundRecords(state, *shown);
    standings::assignStandings(state, standings::computeStandings(state, round, state.pairings));
  } else {
    // The Sonneborn-Berger goes too: back at round 0 the ranking must be the entrant order
    // again, so that pairing from there pairs round 1 anew.
    standings::assignStandings(state, standings::standingsWithoutGames(state, round));
  }
  return 0;
}

int stepToNextRound(core::TournamentState& state) {
  if (state.currentRound >= state.lastRound) return 0;
  const int round = state.currentRound + 1;
  if (unreadable(state, round)) return round;
  state.currentRound = static_cast<std::int16_t>(round);
  state.pairingDeclined = false;
  if (cycleInTable(state.currentCycle) && state.currentCycle < core::kMaxCycles) {
    std::int16_t nextStart = state.cycleStarts[static_cast<std::size_t>(state.currentCycle + 1)];
    if (nextStart != 0 && nextStart <= round) ++state.currentCycle;
  }
  if (const core::RoundOnFile* shown = state.round(round)) {
    applySteppedRoundModes(state, *shown);
    settleCurrentRound(state, *shown);
  }
  return 0;
}

}  // namespace palvio::session
