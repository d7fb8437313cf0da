// A round file that is there but cannot be read (a folder or a FIFO in its place, no
// permission, a failing disk): pairing after it would pair without that round's games, so the
// menu holds "Accoppiamenti" back, says which file it is, and tries the file again each time
// the director asks for pairing.
#pragma once

#include "core/tournament_state.h"
#include "session/session.h"

namespace palvio::session {

// True while a round up to the one shown did not read at loading.
bool pairingHeldBack(const core::TournamentState& state);

// "File Turno.NNN Non Leggibile!!" / "Accoppiamenti non disponibili" in the "ERRORE" window,
// for state.unreadableRound(); one key closes it.
void showUnreadableRoundNotice(console::Console& console, const core::TournamentState& state);

// "File Turno.NNN Non Leggibile!!" alone: the round `round` cannot be shown.
void showUnreadableFileNotice(console::Console& console, int round);

// Reads the tournament's files again. When every round reads, the tournament is the one just
// read, its last round shown (the standings must count the round that was missing) and the
// menu offers pairing; otherwise the notice names the first file that still does not read.
void readUnreadableRoundAgain(Session& session);

}  // namespace palvio::session
