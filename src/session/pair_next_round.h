// The pairing command "Accoppiamenti": pairs the round after the current one (asking in round
// 1 whether its order is random), by the Berger table of a round-robin event or by the Swiss
// engine, answers a Swiss round that cannot be paired, stores the new round and shows it in
// the pairing list, from which it can be printed.
//
// What the command stores is stored whole or not at all: when the cycle table or the round
// file cannot be saved (the disk-error prompt's Cancel), or a limit of the files is reached,
// the tournament is left as it was, on disk and in memory: the round is paired and stored as
// a value, and the tournament in memory takes it only once both files are saved. Only a random
// order that was saved to the roster file stays, since the roster file holds it.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "session/site_publishing.h"

namespace palvio::session {

// Needs resultsComplete (the menu offers it only then). On an earlier round than the last it
// first asks "Cancellare dai files / i turni successivi ? (S/N)": N or ESC changes nothing, S
// goes on as below. A stored round R = currentRound + 1
// leaves currentRound = lastRound = R, resultsComplete = 0, Turno.R with ".." scores (in a
// team event its board records filled from the team matches), no round file after R, and
// the cycle table with no cycle after the current one. ESC at the round-1 question changes
// nothing. An impossible Swiss round either opens a new cycle at R and pairs R again, or
// leaves the tournament at round R - 1 with pairingDeclined set. The reports follow the
// rounds left on file (keepReportsTrue), and the site in web/ to the round (`published`).
void pairNextRound(console::Console& console, core::TournamentState& state,
                   platform::DataDir& files, platform::PrinterPort& printer, platform::Clock& clock,
                   PublishedSite& published);

// Opens pairing cycle currentCycle + 1 at `round` and saves the cycle table. False, and the
// state unchanged, when cycle 49 is the current one or the table could not be saved.
bool startNewCycle(core::TournamentState& state, platform::DataDir& files, int round);

}  // namespace palvio::session
