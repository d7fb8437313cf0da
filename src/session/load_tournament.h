// Loading a tournament from its files at start-up, and moving the round shown back and forth
// for the main menu. Nothing here writes a data file; loading only removes the temporary files
// a crash may have left behind. Stepping works on the tournament as loaded: no file is read.
#pragma once

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::session {

// The start-up sequence: the tournament read once from its files (core::readTournament), then
// the last round shown. The mode flags from the command line must be set; the last round
// file overrides them.
void loadTournament(core::TournamentState& state, platform::DataDir& files);

// Shows the tournament's last round: currentRound = lastRound; when that round's results are
// missing, resultsComplete is 0, the standings are those after the round before and
// `pairings` holds the unfinished round.
void showLastRound(core::TournamentState& state);

// "Turno precedente" (when currentRound > 0): currentRound - 1, with its cycle, results
// complete, and the standings and ranking of that round; at round 0 the standings are all
// zero and the ranking is the entrant order with the withdrawn entrants last.
// "Turno successivo" (when currentRound < lastRound): currentRound + 1, with its cycle, modes,
// records, completeness and the standings that go with them. Stepping either way takes a
// round file's round-robin leg but never its teamMode: the tournament's mode is the one
// loading settled.
// Each returns 0, or the round that could not be read at loading: nothing is changed then.
int stepToPreviousRound(core::TournamentState& state);
int stepToNextRound(core::TournamentState& state);

}  // namespace palvio::session
