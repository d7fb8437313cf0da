// "Inserimento Risultati": the director types the disc scores of the current round, which are
// checked, stored in the round file with the round's scores, offered for printing, and
// followed by the standings screen and the rewritten reports.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace palvio::standings {

// The scores of the scored games of currentRound (scoredGames) are edited in `pairings`
// (editScores); ESC returns with nothing written, the typed digits kept in `pairings` for the
// next opening and resultsComplete unchanged. A confirmation stores everything (saveResults).
// Does nothing before the first round. True when results were confirmed and saved.
bool enterResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                  platform::PrinterPort& printer);

}  // namespace palvio::standings
