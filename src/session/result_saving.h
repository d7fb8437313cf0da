// Storing a round's confirmed results and everything that follows from them: the round file
// with its score block, the offer to print the round, the standings screen and both reports.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace palvio::session {

// Under the "ELABORAZIONE" notice: computes the standings of currentRound, then replaces its
// round file with the header, the records and the RoundScore block in one go. When that save
// fails (the disk-error prompt's Cancel) the standings, the ranking and resultsComplete are
// left as they were, nothing else is done and false is returned. Otherwise resultsComplete is
// 1 and the round's draft Bozza.NNN is deleted; when the printer is ready
// "Stampare Accoppiamenti ? (S/N)" offers the round printout; the standings screen runs until
// ESC; Rating.TXT and then Risult.TXT are rewritten. The notice is closed and the cursor hidden
// on return either way.
bool saveResults(console::Console& console, core::TournamentState& state, platform::DataDir& files,
                 platform::PrinterPort& printer);

}  // namespace palvio::session
