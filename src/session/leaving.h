// The way out of an interactive run: the offer to drop the rounds after the one shown, and
// the clean screen the program leaves behind.
#pragma once

#include "session/session.h"

namespace palvio::session {

// When an earlier round than the last is shown, asks "Cancellare dai files / i turni
// successivi ? (S/N)". On "S" both reports are rewritten up to the round shown and the later
// round files deleted; "N" and ESC keep every file. The question's window is left open for
// the final clear to take away.
void offerToDropLaterRounds(Session& session);

// Rating.TXT and Risult.TXT for the rounds up to currentRound, then the round files after it.
// A report that cannot be saved keeps the round files, so that reports and rounds never
// disagree; false then.
bool dropRoundsAfterCurrent(Session& session);

// Cursor shown, light grey on black, text window on the whole screen, screen cleared.
void clearScreenForExit(console::Console& console);

}  // namespace palvio::session
