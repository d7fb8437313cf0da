// Loading a tournament from its files at start-up, and moving the current round back and
// forth for the main menu. Nothing here writes a file.
#pragma once

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::core {

// The start-up sequence: name list, defaults, cycle table, round files, roster, withdrawal
// list, the last round's records and the standings computed from the round files. Missing
// or short files leave the defaults; indices read from disk are checked before use.
void loadTournament(TournamentState& state, platform::DataDir& files);

// "Turno precedente": currentRound - 1, with its cycle, cleared standings and, when its file
// opens, its modes, records and standings.
void stepToPreviousRound(TournamentState& state, platform::DataDir& files);
// "Turno successivo": currentRound + 1, with its cycle, modes, records, completeness and the
// standings that go with them.
void stepToNextRound(TournamentState& state, platform::DataDir& files);

}  // namespace palvio::core
