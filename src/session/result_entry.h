// "Inserimento Risultati": the director types the disc scores of the current round, which are
// checked, stored in the round file with the round's scores, offered for printing, and
// followed by the standings screen and the rewritten reports.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace palvio::session {

// The scores of the scored games of currentRound (scoredGames) are edited in `pairings`
// (editScores). On opening, the round's draft Bozza.NNN is taken when it fits (takeRoundDraft)
// and the games against the BYE still empty are filled in (fillByeGames). While scores are
// typed the draft is rewritten (writeRoundDraft, at every completed disc field and whenever
// the cursor leaves a field with digits not yet kept); the round file is never written here.
// ESC returns with the typed digits kept in `pairings` and in the draft, and resultsComplete
// unchanged. A confirmation stores everything (saveResults), which deletes the draft. Does
// nothing before the first round. True when results were confirmed and saved.
bool enterResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                  platform::PrinterPort& printer);

// rebuildBoardPlayers, then result entry on the board records exactly as enterResults; the
// round file keeps the team-match records ahead of the boards.
bool enterTeamResults(console::Console& console, core::TournamentState& state,
                      platform::DataDir& files, platform::PrinterPort& printer);

}  // namespace palvio::session
