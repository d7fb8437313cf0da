// Loading a tournament from its files at start-up, and moving the current round back and
// forth for the main menu. Nothing here writes a data file; loading only removes the
// temporary files a crash may have left behind.
#pragma once

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::session {

// The start-up sequence: defaults, cycle table, round files, roster, withdrawal list, the last
// round's records and the standings computed from the round files. Missing
// or short files leave the defaults; indices read from disk are checked before use. The mode
// flags from the command line must be set; the last round file overrides them. Afterwards
// currentRound = lastRound; when that round's results are missing, resultsComplete is 0, the
// standings are those after the round before and `pairings` holds the unfinished round.
// unreadableRound names the first round file that is there but does not read.
void loadTournament(core::TournamentState& state, platform::DataDir& files);

// "Turno precedente" (when currentRound > 0): currentRound - 1, with its cycle, results
// complete, and the standings and ranking of that round; at round 0 (or when its file does
// not open) the standings are all zero and the ranking is the entrant order with the
// withdrawn entrants last.
void stepToPreviousRound(core::TournamentState& state, platform::DataDir& files);
// "Turno successivo" (when currentRound < lastRound): currentRound + 1, with its cycle, modes,
// records, completeness and the standings that go with them. A round file that does not open
// changes nothing but the round and cycle numbers. Stepping either way takes a round file's
// round-robin leg but never its teamMode: the tournament's mode is the one loading settled.
void stepToNextRound(core::TournamentState& state, platform::DataDir& files);

}  // namespace palvio::session
